/*
 * Plays effects and one loop for the running scene: the free functions in sounds forward to the
 * SoundManager held in instance, and do nothing while there is none.
 */
#include "game/audio/sound_manager.h"

void SoundManager::onDestroy() {
  // Another manager may have taken over instance in its init() by now, so only this one's own
  // entry is cleared.
  if (instance == this) instance = nullptr;
}

void SoundManager::PlayEffect(const engine::SoundClip& x) {
  if (effectSource) effectSource->playOneShot(x, 1.0f);
}

void SoundManager::PlayLoop(const engine::SoundClip& x) {
  if (!loopSource) return;
  loopSource->clip = x;
  loopSource->loop = true;
  loopSource->play();
}

void SoundManager::StopLoop() {
  if (!loopSource) return;
  loopSource->stop();
  loopSource->clip = {};
}

void SoundManager::PlayCheer() {
  // Scene set-up must give every completing scene at least one cheer.
  sounds::oneOf(arrayOfCheerUps);
}

namespace sounds {
void effect(const engine::SoundClip& clip) {
  if (SoundManager::instance) SoundManager::instance->PlayEffect(clip);
}
void oneOf(const std::vector<engine::SoundClip>& clips) {
  // The upper end is left out of the range, as an index must stay below the size: three clips give
  // 0, 1 or 2.
  if (SoundManager::instance && !clips.empty())
    SoundManager::instance->PlayEffect(clips[size_t(engine::Random::range(0, int(clips.size())))]);
}
void click() {
  if (SoundManager::instance) SoundManager::instance->PlayEffect(SoundManager::instance->buttonClick);
}
void cheer() {
  if (SoundManager::instance) SoundManager::instance->PlayCheer();
}
void loop(const engine::SoundClip& clip) {
  if (SoundManager::instance) SoundManager::instance->PlayLoop(clip);
}
void stopLoop() {
  if (SoundManager::instance) SoundManager::instance->StopLoop();
}
}  // namespace sounds
