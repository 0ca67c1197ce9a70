/*
 * Gives each source one mixer voice, keyed by its id, and looks the mixer up through the engine on
 * each call. Once play() has marked the source as voiced, volume changes reach the mixer and the
 * destructor stops the voice.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {
// Null when no engine exists; callers then skip the mixer call.
Mixer* mixer() { return Engine::exists() ? &Engine::current().mixer() : nullptr; }
}  // namespace

AudioSource::~AudioSource() {
  if (voiced_)
    if (Mixer* m = mixer()) m->stopVoice(id_);
}

void AudioSource::setVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  if (voiced_)
    if (Mixer* m = mixer()) m->setVoiceVolume(id_, volume_);
}

void AudioSource::play() {
  if (clip.empty()) {
    Log::warn("audio source on \"" + gameObject().path() + "\" has no clip to play");
    return;
  }
  if (Mixer* m = mixer()) {
    m->playVoice(id_, clip.path, loop, volume_, bus);
    voiced_ = true;
  }
}

void AudioSource::stop() {
  if (Mixer* m = mixer()) m->stopVoice(id_);
}

bool AudioSource::isPlaying() const {
  Mixer* m = mixer();
  return voiced_ && m && m->voicePlaying(id_);
}

void AudioSource::playOneShot(const SoundClip& c, float volumeScale) {
  if (c.empty()) return;
  // A negative scale counts as 0, but there is no upper clamp: volume 0.5 at scale 3 passes 1.5.
  if (Mixer* m = mixer()) m->playOneShot(c.path, volume_ * std::max(0.0f, volumeScale), bus);
}

}  // namespace engine
