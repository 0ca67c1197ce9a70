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

/// The running scene's sounds, through its SoundManager; silent where a scene has none, as
/// the small scenes of tests do.
namespace sounds {
/// Once, on top of whatever effects are playing.
void effect(const engine::SoundClip& clip);
/// One of `clips`, picked uniformly at random; none when the list is empty.
void oneOf(const std::vector<engine::SoundClip>& clips);
/// The button click.
void click();
/// One cheer, picked uniformly at random.
void cheer();
/// Makes `clip` the loop, from its beginning.
void loop(const engine::SoundClip& clip);
void stopLoop();
}  // namespace sounds
