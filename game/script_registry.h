#pragma once

/// Registers every script class of the game with the engine's registry, and the stored
/// settings to be put into effect as each scene opens.
void registerGameScripts();

/// Puts every static that outlives a scene (SPUD_RUN_STATIC: flags, the ad service's ads,
/// the loading screen's next scene, the crank's count) back as a new run starts them.
void resetRunStatics();
