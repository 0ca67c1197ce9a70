#pragma once
#include "app/options.h"

/// Sets up the engine for the options and runs it; returns the exit status
/// (0 done, 1 a player got stuck, 2 bad options or bad data at start-up).
int runSession(const Options& opt, const char* argv0);
