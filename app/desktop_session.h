#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/input_replay.h"
#include "app/options.h"
#include "engine/engine.h"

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
/// Draws a frame offscreen at `size` pixels and writes it as PNG; false when it cannot.
bool saveScreenshot(const engine::DrawList& frame, engine::Vec2 size, const std::string& file);
/// Draws frames side by side, `columns` a row, each at `tile` pixels, into one PNG.
bool saveContactSheet(const std::vector<engine::DrawList>& frames, engine::Vec2 tile, int columns,
                      const std::string& file);
/// F11 goes through the grown-ups' full screen switch: stored, so that the corner shows it
/// and the next run starts the same.
void storeFullScreenKey(sdl::SdlInput& input);
