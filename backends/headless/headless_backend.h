#pragma once
#include <string>
#include <vector>

#include "engine/platform/host_clock.h"
#include "engine/platform/interfaces.h"

namespace headless {

/// Draws nothing; remembers how many frames it was given and the screen it pretends to have.
class NullRenderer : public engine::Renderer {
 public:
  void draw(const engine::DrawList&) override { ++frames; }
  engine::Vec2 screenSize() const override { return size; }
  engine::Vec2 size{1280, 853};
  long frames = 0;
};

/// Hears nothing, but keeps a record of every sound asked for and when, for tests.
class RecordingMixer : public engine::Mixer {
 public:
  struct Heard {
    double time;  ///< real seconds since start
    std::string clip;
    int source;  ///< -1 for a one-shot
    bool loop;
    float volume;
    engine::Bus bus;
    /// Its bus was on when it started: it could be heard.
    bool audible;
  };
  void playOneShot(const std::string& clip, float volume, engine::Bus bus) override;
  void playVoice(int source, const std::string& clip, bool loop, float volume, engine::Bus bus) override;
  void stopVoice(int source) override;
  void setVoiceVolume(int source, float volume) override;
  bool voicePlaying(int source) const override;
  void setMutedExcept(const std::vector<int>& sources, bool muted) override;
  void setBusOn(engine::Bus bus, bool on) override;
  bool busOn(engine::Bus bus) const override;
  void update(float realDt) override;
  /// Every one-shot and voice start so far.
  std::vector<Heard> heard;
  struct Stopped {
    double time;  ///< real seconds since start
    int source;
  };
  /// Every voice that was playing when its source stopped it (not one that ran out).
  std::vector<Stopped> stopped;
  int countOf(const std::string& clip) const;
  /// The volume of a voice that is playing, -1 when it is not.
  float voiceVolume(int source) const;
  bool muted = false;
  std::vector<int> unmuted;

 private:
  struct Voice {
    int source;
    std::string clip;
    bool loop;
    float volume;
    double left;  ///< seconds left of a voice that does not loop
  };
  bool dropVoice(int source);
  std::vector<Voice> voices_;
  bool musicOn_ = true, effectsOn_ = true;
};

/// Input that the harness and autoplay push.
class ScriptedInput : public engine::InputSource {
 public:
  void poll(std::vector<engine::InputEvent>& out) override {
    out.insert(out.end(), pending.begin(), pending.end());
    pending.clear();
  }
  std::vector<engine::InputEvent> pending;
};

class HeadlessPlatform : public engine::Platform {
 public:
  void openUrl(const std::string& url) override { opened.push_back(url); }
  void quit() override { quitAsked = true; }
  bool quitRequested() const override { return quitAsked; }
  bool internetReachable() const override { return online; }
  std::string dataFolder() const override { return folder; }
  std::int64_t localClock() const override { return clock; }
  std::vector<std::string> opened;
  /// Set by tests; the host's clock at start-up, standing still, unless set.
  std::int64_t clock = engine::hostLocalClock();
  bool quitAsked = false, online = true;
  std::string folder;
};

}  // namespace headless
