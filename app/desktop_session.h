#pragma once
#include <functional>

#include "app/input_replay.h"
#include "app/options.h"

namespace sdl {
class SdlInput;
}

/// Whether this build has the desktop window.
bool haveDesktop();
/// The rest of start-up (runSession's): fills the replay; false when start-up failed.
using StartUp = std::function<bool(Replay& replay)>;
/// Opens the window and runs the game in real time until it quits (or, for tests and
/// measurements, until --frames or --seconds run out), the replay played on top of the
/// window's own input; returns the exit status. `startUp` runs while the window's slow
/// question of the machine (which OpenGL there is) is answered, before the window opens.
int runDesktop(const Options& opt, const StartUp& startUp);
/// F11 goes through the grown-ups' full screen switch: stored, so that the corner shows it
/// and the next run starts the same.
void storeFullScreenKey(sdl::SdlInput& input);
