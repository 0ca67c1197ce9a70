/*
 * Stands in for an audio device by keeping a log of sound starts and stops next to a list of the
 * voices still sounding, at most one per source. Starting a voice replaces the one its source had,
 * and update() counts down the voices that do not loop, so the length read from the sound file
 * decides when voicePlaying() turns false. Bus and mute settings are only stored: a sound on a
 * silent bus is still logged, marked as not audible.
 */
#include "backends/headless/headless_backend.h"

#include <algorithm>

#include "backends/headless/wav_length.h"
#include "engine/assets/assets.h"
#include "engine/core/time.h"

namespace headless {

void RecordingMixer::playOneShot(const std::string& clip, float volume, engine::Bus bus) {
  heard.push_back({engine::Time::realTime(), clip, -1, false, volume, bus, busOn(bus)});
}

void RecordingMixer::playVoice(int source, const std::string& clip, bool loop, float volume, engine::Bus bus) {
  // The old voice goes through dropVoice(), not stopVoice(), so a restart adds nothing to
  // `stopped`.
  dropVoice(source);
  heard.push_back({engine::Time::realTime(), clip, source, loop, volume, bus, busOn(bus)});
  double len = 1.0;
  // A clip with no file, or one whose header cannot be read, counts as one second long.
  if (auto f = engine::Assets::find(engine::Assets::Kind::Sound, clip)) len = wavSeconds(*f, 1.0);
  voices_.push_back({source, clip, loop, volume, len});
}

bool RecordingMixer::dropVoice(int source) {
  auto it = std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == source; });
  bool was = it != voices_.end();
  voices_.erase(it, voices_.end());
  return was;
}

void RecordingMixer::stopVoice(int source) {
  if (dropVoice(source)) stopped.push_back({engine::Time::realTime(), source});
}

void RecordingMixer::setVoiceVolume(int source, float volume) {
  for (auto& v : voices_)
    if (v.source == source) v.volume = volume;
}

float RecordingMixer::voiceVolume(int source) const {
  for (auto& v : voices_)
    if (v.source == source) return v.volume;
  return -1;
}

bool RecordingMixer::voicePlaying(int source) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == source; });
}

void RecordingMixer::setMutedExcept(const std::vector<int>& sources, bool m) {
  muted = m;
  unmuted = sources;
}

void RecordingMixer::setBusOn(engine::Bus bus, bool on) { (bus == engine::Bus::Music ? musicOn_ : effectsOn_) = on; }

bool RecordingMixer::busOn(engine::Bus bus) const { return bus == engine::Bus::Music ? musicOn_ : effectsOn_; }

void RecordingMixer::update(float realDt) {
  for (auto& v : voices_)
    if (!v.loop) v.left -= realDt;
  // A one-second voice is gone after four updates of 0.25.
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop && v.left <= 0; }),
                voices_.end());
}

int RecordingMixer::countOf(const std::string& clip) const {
  return int(std::count_if(heard.begin(), heard.end(), [&](const Heard& h) { return h.clip == clip; }));
}

}  // namespace headless
