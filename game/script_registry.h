#pragma once

/// Registers every script class of the game with the engine's registry, and the stored
/// settings to be put into effect as each scene opens.
void registerGameScripts();

/// Puts every static that outlives a scene (SPUD_RUN_STATIC: flags, the ad service's ads,
/// the loading screen's next scene, the crank's count, easy carry forced on, the animation
/// events' hooks) back as a new run starts them: each session and each test that plays
/// starts here. The engine's own run state starts with its pieces: the preferences with
/// `Prefs::open`, the clocks with `Time::reset`, the input with a new `Engine`.
void resetRunStatics();
