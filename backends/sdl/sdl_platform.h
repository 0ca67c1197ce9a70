#pragma once
#include <string>

#include "engine/platform/interfaces.h"

namespace sdl {

/// The desktop's services: the system browser, the user's data folder, quitting.
class SdlPlatform : public engine::Platform {
 public:
  explicit SdlPlatform(bool online) : online_(online) {}
  void openUrl(const std::string& url) override;
  void quit() override { quit_ = true; }
  bool quitRequested() const override { return quit_; }
  /// Reachable unless the game was started --offline.
  bool internetReachable() const override { return online_; }
  /// SDL's folder for the game's preferences ($XDG_DATA_HOME/spudworks on Linux).
  std::string dataFolder() const override;
  void setCursorVisible(bool on) override;

 private:
  bool online_;
  bool quit_ = false;
};

}  // namespace sdl
