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

  void setAspect(float a) { aspect = a > 0.01f ? a : 0.01f; }
  /// Screen size in pixels (the backend's drawable size).
  void setScreen(Vec2 px) { screen_ = px; }
  Vec2 screen() const { return screen_; }
  /// The part of the screen the view fills, bars on the long sides.
  Viewport viewport() const;
  /// Pixel position to world units, z = 0.
  Vec3 screenToWorld(Vec2 px) const;
  Vec2 worldToScreen(Vec3 w) const;
  float halfWidth() const { return halfHeight * aspect; }

 private:
  Vec2 screen_{1280, 853};
};

}  // namespace engine
