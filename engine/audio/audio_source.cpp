#include "engine/audio/audio_source.h"

#include "engine/engine.h"

namespace engine {
namespace {
int gNextId = 1;
}

AudioSource::AudioSource(GameObject& owner) : Component(owner), id_(gNextId++) {}

AudioSource::~AudioSource() {
  if (Engine::exists()) Engine::current().mixer().stopVoice(id_);
}

void AudioSource::play() {
  if (clip.empty() || !Engine::exists()) return;
  Engine::current().mixer().playVoice(id_, clip.path, loop, volume);
}

void AudioSource::stop() {
  if (Engine::exists()) Engine::current().mixer().stopVoice(id_);
}

void AudioSource::playOneShot(const SoundClip& c, float volumeScale) {
  if (c.empty() || !Engine::exists()) return;
  Engine::current().mixer().playOneShot(c.path, volume * volumeScale);
}

bool AudioSource::isPlaying() const { return Engine::exists() && Engine::current().mixer().voicePlaying(id_); }

}  // namespace engine
