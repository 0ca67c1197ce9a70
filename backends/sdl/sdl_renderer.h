#pragma once
#include <vector>

#include "backends/sdl/art_cache.h"
#include "backends/sdl/text_cache.h"
#include "engine/platform/interfaces.h"
#include "engine/scene/camera.h"

struct SDL_Renderer;
struct SDL_Rect;
struct SDL_Texture;

namespace sdl {

/// Draws the engine's frames with an SDL renderer, a window's or a surface's: black bars
/// around the camera's letterboxed view, the world and the UI clipped to that view, then
/// the overlay and the ads over the whole screen.
class SdlRenderer : public engine::Renderer {
 public:
  /// Draws into `renderer`, which stays the caller's; `present` shows each frame.
  SdlRenderer(SDL_Renderer* renderer, bool present);
  void draw(const engine::DrawList& frame) override;
  engine::Vec2 screenSize() const override;
  bool wantsRedraw() const override { return lost_; }
  /// What was on screen is gone (the window was exposed or resized): draw the next frame.
  void lostPicture() { lost_ = true; }
  ArtCache& art() { return art_; }
  TextCache& text() { return text_; }
  /// The renderer lost its textures (SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET):
  /// they are made again from the art as each is next drawn.
  void lostTextures();

 private:
  /// Draws one item; `toPx` maps its space to pixels; `yDown` says the space is the screen's.
  void drawItem(const engine::DrawItem& item, const engine::Affine& toPx, bool yDown);
  /// In the software renderer, draws small flipped or turned art as a blit of a texture
  /// flipped and turned to the nearest step; false when the item is not such art.
  bool blitTurned(const engine::DrawItem& item, engine::Affine m, float pxW, float pxH);
  /// Draws on past the item's edges that reach the view's edge, to the edges of `area`
  /// (pixels), with the art's outermost pixels stretched.
  void bleed(const engine::DrawItem& item, const engine::Affine& toPx, const engine::Viewport& view,
             const engine::Viewport& area);
  /// Whether blitTurned takes the item, and the flip, turn and fade it draws it with.
  bool turnOf(const engine::DrawItem& item, engine::Affine& m, float pxW, float pxH, bool& flip, int& turn, int& alpha);
  /// Notes the art the item will ask for, to be rasterised ahead of the frame.
  void want(const engine::DrawItem& item, const engine::Affine& toPx, bool yDown);
  /// The texture of opaque art that covers `view` (pixels), and the rectangle it is drawn
  /// in to cover it whole; null when the item is not such art.
  SDL_Texture* cover(const engine::DrawItem& item, const engine::Affine& m, const SDL_Rect& view, SDL_Rect& out);
  void quad(SDL_Texture* tex, const engine::Affine& m, float x0, float x1, float y0, float y1, float u0, float u1,
            float v0, float v1, const engine::Color& c);

  SDL_Renderer* renderer_;
  bool present_;
  bool software_;
  bool lost_ = true;
  ArtCache art_;
  std::vector<ArtCache::Wanted> wanted_;
  TextCache text_;
};

}  // namespace sdl
