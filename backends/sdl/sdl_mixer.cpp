#include "backends/sdl/sdl_mixer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/assets/assets.h"
#include "engine/core/log.h"

namespace sdl {

std::string SdlMixer::openDevice() {
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferSamples) == 0) return "";
  std::string why = SDL_GetError();
  // An empty string means success to the callers, so a failure without a text still needs a word.
  return why.empty() ? "unknown" : why;
}

std::unique_ptr<SdlMixer> SdlMixer::made(const std::string& failed) {
  if (!failed.empty()) {
    engine::Log::warn("no sound device (" + failed + "): playing silently");
    return nullptr;
  }
  return std::unique_ptr<SdlMixer>(new SdlMixer());
}

std::string SdlMixer::startDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::string why = SDL_GetError();
    return why.empty() ? "unknown" : why;
  }
  std::string why = openDevice();
  if (!why.empty()) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return why;
}

std::unique_ptr<SdlMixer> SdlMixer::open() { return made(startDevice()); }

// SDL_InitSubSystem counts its users without a lock: nothing else may start or stop a
// part of SDL meanwhile (SDL's error text is each thread's own). Ending SDL's audio when
// there is no device can take a tenth of a second too (ALSA's hot-plug thread).
SdlMixer::Opening::Opening()
    : device_(std::async(std::launch::async, [] {
        std::string failed = startDevice();
        SDL_TLSCleanup();  // what SDL keeps for a thread it did not start
        return failed;
      })) {}

SdlMixer::Opening::~Opening() {
  // If take() was never called, this waits for the device, then makes the mixer and drops it at
  // once, which closes the device again.
  if (device_.valid()) take();
}

std::unique_ptr<SdlMixer> SdlMixer::Opening::take() { return made(device_.valid() ? device_.get() : "opened already"); }

bool SdlMixer::Opening::ready() const {
  return !device_.valid() || device_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// One entry for each SDL_mixer channel, so that a channel number is also the index into channels_.
SdlMixer::SdlMixer() : channels_(size_t(kChannels)) { Mix_AllocateChannels(kChannels); }

SdlMixer::~SdlMixer() {
  // Playing stops before the chunks are freed, and the device closes before the subsystem under it
  // ends.
  Mix_HaltChannel(-1);
  for (auto& [name, c] : chunks_) Mix_FreeChunk(c);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The chunk stays loaded and owned by chunks_ until the mixer is destroyed; null means the clip
// cannot be played.
Mix_Chunk* SdlMixer::chunk(const std::string& clip) {
  if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  if (auto file = engine::Assets::find(engine::Assets::Kind::Sound, clip)) {
    c = Mix_LoadWAV(file->c_str());
    if (!c) engine::Log::error("sound \"" + clip + "\" could not be read: " + Mix_GetError());
  } else {
    engine::Log::error("no sound file for \"" + clip + "\"");
  }
  chunks_[clip] = c;  // a missing clip is reported once, then stays silent
  return c;
}

int SdlMixer::start(Mix_Chunk* c, bool loop) {
  int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  // In the search ch holds the best candidate so far: of one-shots started 41st, 38th and 40th,
  // the 38th gives up its channel.
  if (ch < 0) {
    // Every channel busy: the oldest one-shot makes way, never a voice.
    for (int i = 0; i < kChannels; ++i)
      if (channels_[size_t(i)].source < 0 && (ch < 0 || channels_[size_t(i)].started < channels_[size_t(ch)].started))
        ch = i;
    if (ch < 0) return -1;
    Mix_HaltChannel(ch);
    ch = Mix_PlayChannel(ch, c, loop ? -1 : 0);
    if (ch < 0) return -1;
  }
  // A voice that ended on this channel may still have its entry; it goes, so that two sources
  // never lead to one channel.
  for (auto it = voices_.begin(); it != voices_.end();) it = it->second == ch ? voices_.erase(it) : std::next(it);
  // A running count instead of a time, so no two starts tie when the oldest is sought.
  channels_[size_t(ch)].started = ++starts_;
  return ch;
}

void SdlMixer::applyVolume(int ch) {
  const Channel& c = channels_[size_t(ch)];
  // A bus that is off silences even the sources in unmuted_. One-shots carry source -1, so a mute
  // silences them too unless -1 is listed.
  bool silenced = !busOn(c.bus) || (muted_ && std::find(unmuted_.begin(), unmuted_.end(), c.source) == unmuted_.end());
  float v = silenced ? 0 : std::clamp(c.volume, 0.0f, 1.0f) * engine::kMixHeadroom;
  // SDL_mixer's full volume is 128, so v = 0.5 sets 64.
  Mix_Volume(ch, int(std::lround(v * MIX_MAX_VOLUME)));
}

void SdlMixer::playOneShot(const std::string& clip, float volume, engine::Bus bus) {
  Mix_Chunk* c = chunk(clip);
  if (!c) return;
  int ch = start(c, false);
  if (ch < 0) return;
  // Marks the channel as one that start() may take over when all are busy.
  channels_[size_t(ch)].source = -1;
  channels_[size_t(ch)].volume = volume;
  channels_[size_t(ch)].bus = bus;
  applyVolume(ch);
}

void SdlMixer::playVoice(int source, const std::string& clip, bool loop, float volume, engine::Bus bus) {
  // Stopped before the clip is looked up, so a missing clip leaves the source silent rather than
  // still playing its last one.
  stopVoice(source);
  Mix_Chunk* c = chunk(clip);
  if (!c) return;
  int ch = start(c, loop);
  if (ch < 0) return;
  channels_[size_t(ch)].source = source;
  channels_[size_t(ch)].volume = volume;
  channels_[size_t(ch)].bus = bus;
  voices_[source] = ch;
  applyVolume(ch);
}

int SdlMixer::channelOf(int source) const {
  auto it = voices_.find(source);
  // The clip may have ended, and its channel may since have gone to a one-shot, which leaves the
  // entry in voices_ but changes the channel's source.
  if (it == voices_.end() || channels_[size_t(it->second)].source != source || !Mix_Playing(it->second)) return -1;
  return it->second;
}

void SdlMixer::stopVoice(int source) {
  if (int ch = channelOf(source); ch >= 0) Mix_HaltChannel(ch);
  voices_.erase(source);
}

void SdlMixer::setVoiceVolume(int source, float volume) {
  if (int ch = channelOf(source); ch >= 0) {
    channels_[size_t(ch)].volume = volume;
    applyVolume(ch);
  }
}

bool SdlMixer::voicePlaying(int source) const { return channelOf(source) >= 0; }

void SdlMixer::setMutedExcept(const std::vector<int>& sources, bool muted) {
  // Both values are stored, since sounds started later go through applyVolume() as well; each call
  // replaces the earlier list.
  muted_ = muted;
  unmuted_ = sources;
  for (int ch = 0; ch < kChannels; ++ch) applyVolume(ch);
}

// A silenced bus keeps its channels playing at volume 0, so a loop switched back on
// goes on where it is rather than starting again.
void SdlMixer::setBusOn(engine::Bus bus, bool on) {
  (bus == engine::Bus::Music ? musicOn_ : effectsOn_) = on;
  for (int ch = 0; ch < kChannels; ++ch) applyVolume(ch);
}

bool SdlMixer::busOn(engine::Bus bus) const { return bus == engine::Bus::Music ? musicOn_ : effectsOn_; }

}  // namespace sdl
