#pragma once
#include <memory>
#include <optional>

#include "backends/headless/headless_backend.h"
#include "backends/sdl/sdl_mixer.h"

/// The window's sound. Opening the sound device can take longer than opening the window,
/// so it is opened once the first frame is shown, on a thread of its own; until then the
/// game plays into a RecordingMixer, which keeps each voice's time. When the device is
/// open the voices still playing start on it (from their beginning), with the buses and
/// the muting as they are, and the one-shots of the last kLateShots seconds are played
/// late; older ones are let go. Without a device the game plays on in silence.
class PendingMixer : public engine::Mixer {
 public:
  void playOneShot(const std::string& clip, float volume, engine::Bus bus) override;
  void playVoice(int source, const std::string& clip, bool loop, float volume, engine::Bus bus) override;
  void stopVoice(int source) override;
  void setVoiceVolume(int source, float volume) override;
  bool voicePlaying(int source) const override;
  void setMutedExcept(const std::vector<int>& sources, bool muted) override;
  void setBusOn(engine::Bus bus, bool on) override;
  bool busOn(engine::Bus bus) const override;
  void update(float realDt) override;

  /// The device is open (or known to be missing): the sound goes where it will stay.
  bool settled() const { return settled_; }
  /// Waits for the device (starting to open it if that has not begun) and takes it over.
  void settle();
  static constexpr double kLateShots = 0.25;

 private:
  engine::Mixer& now() { return device_ ? static_cast<engine::Mixer&>(*device_) : waiting_; }
  const engine::Mixer& now() const { return device_ ? static_cast<const engine::Mixer&>(*device_) : waiting_; }
  void takeOver();

  headless::RecordingMixer waiting_;
  std::optional<sdl::SdlMixer::Opening> opening_;
  std::unique_ptr<sdl::SdlMixer> device_;
  bool settled_ = false;
};
