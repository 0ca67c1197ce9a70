#pragma once
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/interfaces.h"

struct Mix_Chunk;

namespace sdl {

/// Sound through SDL_mixer: 32 channels so that one-shots overlap, a short buffer so that
/// a tap is heard at once, and one channel at a time for each source's voice.
class SdlMixer : public engine::Mixer {
 public:
  /// Opens the sound device; null (with one log line) when there is none.
  static std::unique_ptr<SdlMixer> open();
  /// Opening a sound device can take as long as opening the window: this opens it on a
  /// thread of its own, SDL's audio included; start it when nothing else starts or stops
  /// a part of SDL (once the window is open). take() waits for it.
  class Opening {
   public:
    Opening();
    ~Opening();
    /// The mixer, or null (logged) when there is no sound device.
    std::unique_ptr<SdlMixer> take();
    /// take() would not wait.
    bool ready() const;

   private:
    std::future<std::string> device_;
  };
  ~SdlMixer() override;
  SdlMixer(const SdlMixer&) = delete;
  SdlMixer& operator=(const SdlMixer&) = delete;

  void playOneShot(const std::string& clip, float volume, engine::Bus bus) override;
  void playVoice(int source, const std::string& clip, bool loop, float volume, engine::Bus bus) override;
  void stopVoice(int source) override;
  void setVoiceVolume(int source, float volume) override;
  bool voicePlaying(int source) const override;
  void setMutedExcept(const std::vector<int>& sources, bool muted) override;
  void setBusOn(engine::Bus bus, bool on) override;
  bool busOn(engine::Bus bus) const override;

  static constexpr int kChannels = 32;
  static constexpr int kBufferSamples = 512;

 private:
  SdlMixer();
  /// Opens the device on an audio subsystem already started; "" or the reason it failed.
  static std::string openDevice();
  /// Starts SDL's audio and opens the device; "" or the reason it failed (SDL's audio
  /// ended again).
  static std::string startDevice();
  /// The mixer on an open device, or null with the reason it `failed` logged.
  static std::unique_ptr<SdlMixer> made(const std::string& failed);
  Mix_Chunk* chunk(const std::string& clip);
  /// Starts a clip on a free channel, else on the oldest one-shot's; -1 when all are voices.
  int start(Mix_Chunk* c, bool loop);
  void applyVolume(int channel);
  /// The channel playing a source's voice now, or -1.
  int channelOf(int source) const;

  struct Channel {
    int source = -1;  ///< -1: a one-shot
    float volume = 1;
    engine::Bus bus = engine::Bus::Effects;
    uint64_t started = 0;
  };
  std::vector<Channel> channels_;
  std::map<int, int> voices_;  ///< source -> channel
  std::map<std::string, Mix_Chunk*> chunks_;
  uint64_t starts_ = 0;
  bool muted_ = false;
  bool musicOn_ = true, effectsOn_ = true;
  std::vector<int> unmuted_;
};

}  // namespace sdl
