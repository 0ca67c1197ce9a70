#include "engine/scene/sprite.h"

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

void Sprite::setLayer(const std::string& name) {
  SortingLayer l;
  if (parseSortingLayer(name, l)) layer = l;
}

}  // namespace engine
