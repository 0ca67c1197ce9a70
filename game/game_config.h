#pragma once
#include "engine/core/config.h"

/// What the engine is told about this game at start-up: its rooms lie in the game folder
/// and in stations/, the game folder is game/ (the one that holds flow/), its sorting
/// layers, and a 3:2 view until a scene's script says otherwise.
engine::Config gameConfig();
