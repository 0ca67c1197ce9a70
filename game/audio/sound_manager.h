#pragma once
#include "engine/script_api.h"

/// The one place scripts play effects and the one loop of the running scene.
class SoundManager : public engine::Script {
 public:
  static inline SoundManager* instance = nullptr;

  SPUD_FIELD(engine::AudioSource*, effectSource);
  SPUD_FIELD(engine::AudioSource*, loopSource);
  SPUD_FIELD(engine::SoundClip, buttonClick);
  SPUD_OPTIONAL(engine::SoundClip, hitPSEffect);
  SPUD_FIELD(std::vector<engine::SoundClip>, arrayOfCheerUps);
  SPUD_OPTIONAL(engine::SoundClip, LetsPlay);
  SPUD_OPTIONAL(engine::SoundClip, LetsGetCreative);

  void init() override { instance = this; }
  void onDestroy() override;

  /// Once, on top of whatever effects are playing.
  void PlayEffect(const engine::SoundClip& x);
  /// Makes x the loop and starts it from the beginning, replacing any loop.
  void PlayLoop(const engine::SoundClip& x);
  /// Stops the loop and forgets its clip.
  void StopLoop();
  /// One cheer, picked uniformly at random.
  void PlayCheer();
};
