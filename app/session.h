#pragma once
#include "app/options.h"

namespace engine {
class Engine;
}

/// Sets up the engine for the options and runs it; returns the exit status
/// (0 done, 1 a player got stuck, 2 bad options or bad data at start-up).
int runSession(const Options& opt, const char* argv0);

/// Sets the ad network up as the options ask and opens the scene or scene file they
/// name (the loading screen by default); false with the error logged.
bool openFirstScene(const Options& opt, engine::Engine& eng);
