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
/// Which OpenGL there is, `probe` tells (asked at once when none is given). The window
/// does not wait for its answer: until it comes the window draws in software, and an
/// answer that there is a GPU, however late, moves it to the GPU's renderer.
class SdlWindow {
 public:
  SdlWindow(const std::string& title, bool fullscreen, const std::string& driver = "", GlProbe* probe = nullptr);
  ~SdlWindow();
  /// Whether a window made with `driver` would ask which OpenGL there is: not when a
  /// driver is named (here or in SDL_RENDER_DRIVER) nor on SDL's dummy display.
  static bool asksOpenGl(const std::string& driver);
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// False (the reason logged) when no window could be opened.
  bool ok() const { return renderer_ != nullptr; }
  /// The renderer of the moment; heedGlProbe() may replace it.
  SdlRenderer& renderer() { return *renderer_; }
  /// What the engine draws with: whichever renderer the window has.
  engine::Renderer& drawing() { return drawing_; }
  /// Takes the OpenGL check's answer if it has come since; true when the window moved to
  /// the GPU's renderer (its pictures are made again). Cheap; call once a frame.
  bool heedGlProbe();
  bool awaitsGlProbe() const { return probe_ != nullptr; }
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
  class Drawing : public engine::Renderer {
   public:
    explicit Drawing(SdlWindow& w) : w_(w) {}
    void draw(const engine::DrawList& frame) override { w_.renderer_->draw(frame); }
    engine::Vec2 screenSize() const override { return w_.renderer_->screenSize(); }
    bool wantsRedraw() const override { return w_.renderer_->wantsRedraw(); }

   private:
    SdlWindow& w_;
  };
  /// Makes renderer_ on sdlRenderer_ and reads what it offers.
  void adopt();

  Drawing drawing_{*this};
  GlProbe* probe_ = nullptr;  ///< asked and not yet answered
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  engine::Vec2 windowSize_, drawable_;
  bool vsync_ = false;
};

}  // namespace sdl
