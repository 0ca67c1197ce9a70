/*
 * Works out a collider's world box by sending each local corner through the object's matrix, so a
 * turned shape gets the upright box around its turned corners.
 */
#include "engine/scene/collider.h"

#include "engine/scene/game_object.h"

namespace engine {

Bounds Collider::bounds() const {
  Bounds b;
  if (!enabled || !gameObject().activeInTree()) return b;
  Affine m = gameObject().worldMatrix();
  for (Vec2 p : localPoints()) b.add(m.apply(p));
  return b;
}

std::vector<Vec2> BoxCollider::localPoints() const {
  Vec2 h = size * 0.5f;
  return {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y}, offset + Vec2{-h.x, h.y}};
}

}  // namespace engine
