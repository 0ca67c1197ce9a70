/*
 * Fits the view's rectangle into the screen and uses it to convert between pixels and world units.
 * Both conversions work it out anew, so a changed screen, aspect or kept strip counts at once;
 * both also flip y, which runs down in pixels and up in the world.
 */
#include "engine/scene/camera.h"

namespace engine {

Viewport Camera::viewport() const {
  float top = keptClear_.x, sw = screen_.x, sh = screen_.y - keptClear_.x - keptClear_.y;
  // With no room left the rectangle is all zeros, which screenToWorld checks for before dividing
  // by its size.
  if (sw <= 0 || sh <= 0) return {};
  // Too wide, so the bars go left and right: 2000 by 1000 pixels at aspect 1.5 gives a width of
  // 1500 and bars of 250.
  if (sw / sh > aspect) {
    float w = sh * aspect;
    return {(sw - w) * 0.5f, top, w, sh};
  }
  float h = sw / aspect;
  return {0, top + (sh - h) * 0.5f, sw, h};
}

Vec3 Camera::screenToWorld(Vec2 px) const {
  Viewport v = viewport();
  if (v.w <= 0 || v.h <= 0) return {center.x, center.y, 0};
  float u = (px.x - v.x) / v.w, t = (px.y - v.y) / v.h;
  return {center.x + (u * 2 - 1) * halfWidth(), center.y + (1 - t * 2) * halfHeight, 0};
}

Vec2 Camera::worldToScreen(Vec3 w) const {
  Viewport v = viewport();
  float u = ((w.x - center.x) / halfWidth() + 1) * 0.5f;
  float t = (1 - (w.y - center.y) / halfHeight) * 0.5f;
  return {v.x + u * v.w, v.y + t * v.h};
}

}  // namespace engine
