#pragma once
#include "engine/math/vec.h"

namespace engine {

/// Pixel rectangle inside the window: origin top-left, y down.
struct Viewport {
  float x = 0, y = 0, w = 0, h = 0;
};

/// The orthographic main camera: it shows halfHeight world units above and below its
/// centre and aspect × that sideways, letterboxed into the screen.
class Camera {
 public:
  Vec2 center{0, 0};
  float halfHeight = 3.6f;
  float aspect = 1.5f;  ///< width over height; scripts set it when their scene starts
  Color background{0.62f, 0.86f, 1.0f, 1};

  /// Sets the width over height, at least 0.01; any time, the next frame shows it.
  void setAspect(float a) { aspect = a > 0.01f ? a : 0.01f; }
  /// Screen size in pixels (the backend's drawable size).
  void setScreen(Vec2 px) { screen_ = px; }
  Vec2 screen() const { return screen_; }
  /// Pixels at the top (x) and bottom (y) of the screen that the view keeps out of: an
  /// ad's strip and its margin. Everything of the game that takes a touch is in the view,
  /// so no control can come near an ad; only scenery bleeds on under it.
  void setKeptClear(Vec2 px) { keptClear_ = px; }
  Vec2 keptClear() const { return keptClear_; }
  /// The part of the screen the view fills, bars on the long sides, out of the kept strips.
  Viewport viewport() const;
  /// Pixel position to world units, z = 0.
  Vec3 screenToWorld(Vec2 px) const;
  /// World units to a pixel position (z ignored); a point out of the view lands out of
  /// the viewport.
  Vec2 worldToScreen(Vec3 w) const;
  /// World units from the centre to the view's left or right edge.
  float halfWidth() const { return halfHeight * aspect; }

 private:
  Vec2 screen_{1280, 853};
  Vec2 keptClear_;
};

}  // namespace engine
