#pragma once
#include <string>

#include "engine/platform/host_clock.h"
#include "engine/platform/interfaces.h"

namespace sdl {

class SdlWindow;

/// The desktop's services: the system browser, the user's data folder, quitting, and full
/// screen when it is given the window (the browser's page keeps its own).
class SdlPlatform : public engine::Platform {
 public:
  explicit SdlPlatform(bool online, SdlWindow* window = nullptr) : online_(online), window_(window) {}
  void openUrl(const std::string& url) override;
  void quit() override { quit_ = true; }
  bool quitRequested() const override { return quit_; }
  /// Reachable unless the game was started --offline or was told the device went offline.
  bool internetReachable() const override { return online_; }
  /// The device's connection as the browser sees it now; the game asks at every use.
  void setOnline(bool on) { online_ = on; }
  /// SDL's folder for the game's preferences ($XDG_DATA_HOME/spudworks on Linux).
  std::string dataFolder() const override;
  void setCursorVisible(bool on) override;
  bool canFullScreen() const override { return window_ != nullptr; }
  void setFullScreen(bool on) override;
  std::int64_t localClock() const override { return engine::hostLocalClock(); }

 private:
  bool online_;
  SdlWindow* window_;
  bool quit_ = false;
};

}  // namespace sdl
