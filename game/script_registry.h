#pragma once

/// Registers every script class of the game with the engine's registry.
void registerGameScripts();
