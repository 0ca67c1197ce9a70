#include "backends/sdl/sdl_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <optional>
#include <string>

#include "backends/sdl/gl_probe.h"
#include "engine/core/log.h"

namespace sdl {

namespace {
#ifdef __EMSCRIPTEN__
constexpr bool kPage = true;
#else
constexpr bool kPage = false;
#endif

#ifndef __EMSCRIPTEN__
// Not when a driver is named (here or in SDL_RENDER_DRIVER) nor on SDL's dummy display.
bool asksOpenGl(const std::string& driver) {
  if (!driver.empty()) return false;
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const char* video = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return !(asked && *asked) && !(video && std::string(video) == "dummy");
}

// Draws in software: asked to, or the display's OpenGL rasterises on the CPU too (SDL's
// software renderer costs half as much as llvmpipe) or there is none.
bool drawInSoftware(const char* asked, GlProbe* probe) {
  if (asked && *asked) return std::string(asked) == "software";
  if (!asksOpenGl("")) return true;
  if (!hasRenderDevice()) {
    engine::Log::debug("no GPU render device: drawing in software");
    return true;
  }
  std::optional<GlProbe> own;
  if (!probe) probe = &own.emplace();
  return probe->answer() != GlDriver::Hardware;
}
#else
// A page has one WebGL context for its canvas and no cheaper way to draw.
bool drawInSoftware(const char*, GlProbe*) { return false; }
#endif
}  // namespace

bool SdlWindow::needsGlProbe(const std::string& driver) {
#ifndef __EMSCRIPTEN__
  return asksOpenGl(driver) && hasRenderDevice();
#else
  return false;
#endif
}

SdlWindow::SdlWindow(const std::string& title, bool fullscreen, const std::string& driver, GlProbe* probe) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (!driver.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool chosen = asked && *asked;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Log::error(std::string("no display: ") + SDL_GetError());
    return;
  }
  // A 3:2 window that takes most of the screen but no more than 1280 × 853.
  int w = 1280, h = 853;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    w = std::min(w, usable.w * 9 / 10);
    h = std::min(h, usable.h * 9 / 10);
    w = std::min(w, h * 3 / 2);
    h = w * 2 / 3;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const bool software = drawInSoftware(asked, probe);
  // Else SDL would show the software renderer's picture through OpenGL, as a texture
  // drawn anew every frame.
  if (software) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // A GPU's OpenGL draws in a window made for it; a driver chosen by name makes its own.
  const bool gl = !software && !chosen && !kPage;
  if (gl)
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               flags | SDL_WINDOW_OPENGL);
  if (!window_) window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    engine::Log::error(std::string("the window could not be opened: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowMinimumSize(window_, 320, 213);
  if (!software) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdlRenderer_) {
    engine::Log::error(std::string("no renderer for the window: ") + SDL_GetError());
    return;
  }
  renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, true, window_);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0) {
    // SDL's software renderer may say it has vsync and yet present at once.
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    std::string how = vsync_ ? " with vsync" : "";
    if (renderer_->damageTracking()) how = " on the window's surface, redrawing what changed";
    engine::Log::debug(std::string("renderer: ") + info.name + how);
  }
  refreshSize();
}

SdlWindow::~SdlWindow() {
  renderer_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::refreshSize() {
  if (!window_) return;
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &dw, &dh);
  else SDL_GetWindowSizeInPixels(window_, &dw, &dh);
  windowSize_ = {float(ww), float(wh)};
  drawable_ = {float(dw), float(dh)};
}

engine::Vec2 SdlWindow::pixelRatio() const {
  if (windowSize_.x <= 0 || windowSize_.y <= 0) return {1, 1};
  return {drawable_.x / windowSize_.x, drawable_.y / windowSize_.y};
}

bool SdlWindow::fullscreen() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlWindow::toggleFullscreen() {
  if (!window_) return;
  SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  refreshSize();
}

}  // namespace sdl
