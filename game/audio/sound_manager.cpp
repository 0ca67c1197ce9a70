/*
 * Plays effects over each other and keeps one replaceable loop, doing nothing when the source it
 * needs is not set.
 */
#include "game/audio/sound_manager.h"

void SoundManager::onDestroy() {
  // A manager whose init ran later has already taken instance, and the older one must not clear
  // it.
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
  if (arrayOfCheerUps.empty()) return;
  PlayEffect(arrayOfCheerUps[size_t(engine::Random::range(0, int(arrayOfCheerUps.size())))]);
}
