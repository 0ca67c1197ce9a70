/*
 * Gives UI images and buttons their hit boxes in world units and runs a button's click and refusal
 * handlers.
 */
#include "engine/scene/game_object.h"
#include "engine/scene/ui_button.h"
#include "engine/scene/ui_image.h"

namespace engine {

static Bounds rectOf(const GameObject& o, Vec2 size) {
  Bounds b;
  if (!o.activeInTree()) return b;
  Affine m = o.worldMatrix();
  Vec2 h = size * 0.5f;
  // All four corners are taken because a rotated object's box is wider than its size: a unit
  // square at 45 degrees spans about 1.41.
  for (Vec2 p : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) b.add(m.apply(p));
  return b;
}

Bounds UIImage::rect() const { return rectOf(gameObject(), size); }
Bounds UIButton::rect() const { return rectOf(gameObject(), size); }

void UIButton::click() { run(handlers_); }
void UIButton::refuseTap() { run(refused_); }

void UIButton::run(const std::vector<std::function<void()>>& handlers) {
  // Copy first: a handler may add handlers or load a scene.
  auto copy = handlers;
  for (auto& h : copy) h();
}

}  // namespace engine
