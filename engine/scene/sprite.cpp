/*
 * Works out a sprite's box in the world and changes its layer and art.
 */
#include "engine/scene/sprite.h"

#include "engine/assets/assets.h"
#include "engine/core/config.h"
#include "engine/scene/game_object.h"

namespace engine {

Bounds Sprite::bounds() const {
  Bounds b;
  if (!visible || !gameObject().activeInTree()) return b;
  Affine m = gameObject().worldMatrix();
  Vec2 h = size * 0.5f;
  // All four corners are needed: under a rotation, two opposite ones would not span the box.
  for (Vec2 p : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) b.add(m.apply(p));
  return b;
}

void Sprite::setLayer(const std::string& name) { parseSortingLayer(name, layer); }

void Sprite::setArt(const std::string& ref) {
  art = ref;
  size = Assets::artSize(ref);
}

}  // namespace engine
