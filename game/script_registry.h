#pragma once

/// Registers every script class of the game with the engine's registry, and the stored
/// settings to be put into effect as each scene opens.
void registerGameScripts();
