#pragma once
#include <functional>
#include <vector>

#include "engine/platform/interfaces.h"

union SDL_Event;

namespace sdl {

class SdlWindow;

/// The window's events as the engine's input: the mouse and every finger, each by its
/// own id (in drawable pixels; the engine picks the finger it follows), Escape and the Android back key are the back
/// key, closing the window quits, F11 switches full screen (and tells whoever keeps the
/// setting). When the renderer loses its textures they are made again.
class SdlInput : public engine::InputSource {
 public:
  explicit SdlInput(SdlWindow& window) : window_(window) {}
  void poll(std::vector<engine::InputEvent>& out) override;
  /// Sleeps until an event arrives (true) or `seconds` pass (false); the event stays queued.
  bool waitForEvent(double seconds);
  /// Turns one event into input (public so that tests can feed synthetic events).
  void handle(const SDL_Event& e, std::vector<engine::InputEvent>& out);
  /// Told whether the window fills the screen after each F11.
  void onFullScreenKey(std::function<void(bool)> told) { fullScreenKey_ = std::move(told); }

 private:
  SdlWindow& window_;
  std::function<void(bool)> fullScreenKey_;
};

}  // namespace sdl
