#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/input_event.h"
#include "engine/render/draw_list.h"

namespace engine {

/// Draws a frame. The backend letterboxes the camera view into its screen.
class Renderer {
 public:
  virtual ~Renderer() = default;
  /// Puts the frame on screen, at most once per engine frame; only a frame that differs
  /// from the last, unless wantsRedraw() or the screen size changed.
  virtual void draw(const DrawList& frame) = 0;
  /// Drawable size in pixels.
  virtual Vec2 screenSize() const = 0;
  /// The picture on screen was lost (exposed, resized, textures reset): the next frame is
  /// drawn even if nothing in it changed.
  virtual bool wantsRedraw() const { return false; }
};

/// The mixer's two buses: every sound plays on one, and a bus switched off silences all
/// its sounds, those playing and those still to come, while the other plays on.
enum class Bus { Effects, Music };

/// The gain every sound is mixed at: sounds peak at -3 dBFS, so at this level about four
/// at full volume may land on one another before the mix reaches full scale.
constexpr float kMixHeadroom = 0.35f;

/// Plays sound. A clip is a reference "room/name" under the game's files.
class Mixer {
 public:
  virtual ~Mixer() = default;
  /// Plays once on top of everything else; never cuts another one-shot.
  virtual void playOneShot(const std::string& clip, float volume, Bus bus) = 0;
  /// Starts the one voice of a source from the beginning, replacing what it played.
  virtual void playVoice(int source, const std::string& clip, bool loop, float volume, Bus bus) = 0;
  /// A source's voice: stopped (nothing when silent), its volume (0..1) changed as it plays,
  /// whether it is still sounding (a clip played to its end is not).
  virtual void stopVoice(int source) = 0;
  virtual void setVoiceVolume(int source, float volume) = 0;
  virtual bool voicePlaying(int source) const = 0;
  /// Silences everything but the given sources (none: nothing is muted).
  virtual void setMutedExcept(const std::vector<int>& sources, bool muted) = 0;
  /// Switches a bus on (the default) or off; what plays on it goes on, unheard while off.
  virtual void setBusOn(Bus bus, bool on) = 0;
  virtual bool busOn(Bus bus) const = 0;
  /// Called once a frame with the real frame time.
  virtual void update(float /*realDt*/) {}
};

/// Hands over the input that arrived since the last call.
class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Appends the events that arrived, oldest first (none when nothing happened); once per
  /// frame the engine runs live, not in its catch-up frames.
  virtual void poll(std::vector<InputEvent>& out) = 0;
};

/// What the device offers beyond drawing, sound and input.
class Platform {
 public:
  virtual ~Platform() = default;
  /// Opens the address in the device's browser, leaving the game running.
  virtual void openUrl(const std::string& url) = 0;
  /// Asks the loop to end after this frame; quitRequested() tells it so.
  virtual void quit() = 0;
  virtual bool quitRequested() const = 0;
  /// Whether the device is online now; cheap, asked as the ad network loads.
  virtual bool internetReachable() const = 0;
  /// Folder for the user's data (preferences).
  virtual std::string dataFolder() const = 0;
  /// Shows or hides the mouse cursor; nothing calls it yet.
  virtual void setCursorVisible(bool /*on*/) {}
  /// Whether the game can switch between a window and the whole screen (a desktop).
  virtual bool canFullScreen() const { return false; }
  /// Fills the screen or goes back to a window; nothing where canFullScreen() is false.
  virtual void setFullScreen(bool /*on*/) {}
  /// The device's wall clock: seconds since 1970-01-01 00:00 in its local time zone (so
  /// that whole days of 86400 s are the user's days). It may jump either way when the
  /// user sets the clock; never use it to measure time that passes in the game.
  virtual std::int64_t localClock() const = 0;
};

}  // namespace engine
