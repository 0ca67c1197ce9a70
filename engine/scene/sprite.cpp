#include "engine/scene/sprite.h"

#include "engine/assets/assets.h"
#include "engine/scene/game_object.h"

namespace engine {

static const char* kLayerNames[] = {"Default", "Default_Layer", "Drag_Layer"};

bool parseSortingLayer(const std::string& name, SortingLayer& out) {
  for (int i = 0; i < 3; ++i)
    if (name == kLayerNames[i]) {
      out = SortingLayer(i);
      return true;
    }
  return false;
}

const char* sortingLayerName(SortingLayer layer) { return kLayerNames[int(layer)]; }

Bounds Sprite::bounds() const {
  Bounds b;
  if (!visible || !gameObject().activeInTree()) return b;
  Affine m = gameObject().worldMatrix();
  Vec2 h = size * 0.5f;
  for (Vec2 p : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) b.add(m.apply(p));
  return b;
}

void Sprite::setLayer(const std::string& name) {
  SortingLayer l;
  if (parseSortingLayer(name, l)) layer = l;
}

void Sprite::setArt(const std::string& ref) {
  art = ref;
  size = Assets::artSize(ref);
}

}  // namespace engine
