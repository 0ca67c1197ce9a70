/*
 * Hands the engine's requests for a web page, the data folder, the cursor and full screen on to
 * SDL and the window.
 */
#include "backends/sdl/sdl_platform.h"

#include <SDL2/SDL.h>

#include <filesystem>

#include "backends/sdl/sdl_window.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"

namespace sdl {

void SdlPlatform::openUrl(const std::string& url) {
  engine::Log::info("opening " + url);
  if (SDL_OpenURL(url.c_str()) != 0) engine::Log::warn("could not open " + url + ": " + SDL_GetError());
}

std::string SdlPlatform::dataFolder() const {
  if (char* p = SDL_GetPrefPath("", "spudworks")) {
    std::string folder = p;
    SDL_free(p);
    return folder;
  }
  // Without a folder from SDL, the one holding the default preferences file serves.
  return std::filesystem::path(engine::Prefs::defaultPath()).parent_path().string();
}

void SdlPlatform::setCursorVisible(bool on) { SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE); }

void SdlPlatform::setFullScreen(bool on) {
  // Toggling a window already in the wanted state would undo it.
  if (window_ && window_->fullscreen() != on) window_->toggleFullscreen();
}

}  // namespace sdl
