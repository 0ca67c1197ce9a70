#pragma once
#include <array>
#include <vector>

#include "backends/sdl/art_cache.h"
#include "backends/sdl/text_cache.h"
#include "engine/platform/interfaces.h"
#include "engine/scene/camera.h"

struct SDL_Renderer;
struct SDL_Rect;
struct SDL_Texture;
struct SDL_Window;

namespace sdl {

/// Draws the engine's frames with an SDL renderer, a window's or a surface's: black bars
/// around the camera's letterboxed view, the world and the UI clipped to that view, then
/// the overlay and the ads over the whole screen.
///
/// SDL's software renderer can redraw only what changed: the places, old and new, of the
/// items that are not in the last frame as they were, a whole frame when that is most of
/// the screen. On a window's surface it then shows just those rectangles.
class SdlRenderer : public engine::Renderer {
 public:
  /// Draws into `renderer`, which stays the caller's; `present` shows each frame. A
  /// software `renderer` on the surface of `window` redraws and shows what changed.
  SdlRenderer(SDL_Renderer* renderer, bool present, SDL_Window* window = nullptr);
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
  /// Redraws only what changed (the software renderer only; on by default on a window's
  /// surface). Off, every frame is drawn whole.
  void setDamageTracking(bool on) {
    tracking_ = on && software_;
    haveLast_ = false;
  }
  bool damageTracking() const { return tracking_; }
  /// The share of the screen the last frame drew: 1 for a whole frame.
  float lastRedrawn() const { return redrawn_; }

 private:
  /// Where an item's pixels went: its box, and the parts of it SDL stretched (a stretch
  /// samples its picture anew where it is cut, so one is never cut by a redrawn area).
  struct Extent {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::vector<std::array<int, 4>> stretched;
  };
  using Extents = std::array<std::vector<Extent>, 4>;  ///< world, ui, overlay, ads
  struct Layout;
  Layout layout(const engine::DrawList& frame);
  /// Draws the frame, within `limit_` when set; when measuring_ it notes each item's
  /// extent instead of drawing.
  void paint(const engine::DrawList& frame, const Layout& l);
  /// Clips to `r` (null: the screen) within the limit; false when nothing is left.
  bool setClip(const SDL_Rect* r);
  /// The item (section, index) is drawn in this pass.
  bool wanted(int section, size_t i);
  /// The rectangles that changed since the last frame; false when the whole is to be drawn.
  bool changed(engine::Vec2 size, std::vector<SDL_Rect>& out);
  void note(float x0, float y0, float x1, float y1, bool stretched);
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
  SDL_Window* window_;
  bool tracking_;
  bool lost_ = true;
  float redrawn_ = 1;
  bool measuring_ = false, clipEmpty_ = false;
  SDL_Rect* limit_ = nullptr;
  int clipNow_[4] = {0, 0, 0, 0};
  int screenW_ = 0, screenH_ = 0;
  Extent* into_ = nullptr;
  Extents extents_, lastExtents_;
  /// For each item of the frame, its equal in the last one (engine::pairItems), or -1.
  std::array<std::vector<int>, 4> twins_;
  engine::DrawList last_;
  engine::Vec2 lastSize_, budgetSize_;
  bool haveLast_ = false;
  ArtCache art_;
  std::vector<ArtCache::Wanted> wanted_;
  TextCache text_;
};

}  // namespace sdl
