#pragma once
#include <memory>
#include <string>

#include "backends/sdl/sdl_renderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace sdl {

class GlProbe;

/// The game's resizable, high-DPI aware window and its renderer: the GPU's when there is
/// one, else SDL's software renderer on the window's surface, redrawing and showing only
/// what changed; it also takes the place of an OpenGL driver that rasterises in software
/// (it costs half as much). `driver`, or SDL_RENDER_DRIVER, names the SDL render driver
/// to use instead ("software" takes the same path).
///
/// Which OpenGL there is, `probe` tells, asked before the window opens so that the window
/// is made for its renderer once (a probe is started here when none is given and one is
/// needed).
class SdlWindow {
 public:
  SdlWindow(const std::string& title, bool fullscreen, const std::string& driver = "", GlProbe* probe = nullptr);
  ~SdlWindow();
  /// Whether a window made with `driver` must ask which OpenGL there is: not when a
  /// driver is named (here or in SDL_RENDER_DRIVER), on SDL's dummy display, nor on a
  /// machine without a GPU's render device (gl_probe.h).
  static bool needsGlProbe(const std::string& driver);
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// False (the reason logged) when no window could be opened.
  bool ok() const { return renderer_ != nullptr; }
  SdlRenderer& renderer() { return *renderer_; }
  /// Re-reads the window and drawable sizes; call on every window event.
  void refreshSize();
  /// Drawable pixels per window unit along each axis (2 on a "retina" screen).
  engine::Vec2 pixelRatio() const;
  engine::Vec2 drawableSize() const { return drawable_; }
  void toggleFullscreen();
  bool fullscreen() const;
  /// True when presenting waits for the display; otherwise the loop paces itself.
  bool vsync() const { return vsync_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  engine::Vec2 windowSize_, drawable_;
  bool vsync_ = false;
};

}  // namespace sdl
