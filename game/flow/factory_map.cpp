/*
 * Draws progress from a bit mask and moves one shared glow button onto the next place.
 */
#include "game/flow/factory_map.h"

using namespace engine;

void FactoryMap::init() {
  if (auto* b = glow->button()) b->interactable = false;
  show(0, -1);
}

void FactoryMap::show(int done, int glowingPlace) {
  // Bit p ticks place p: a mask of 5 ticks places 0 and 2.
  for (size_t p = 0; p < ticks.size(); ++p) ticks[p]->setActive((done >> p & 1) != 0);
  glowing_ = glowingPlace >= 0 && size_t(glowingPlace) < places.size() ? glowingPlace : -1;
  glow->setActive(glowing_ >= 0);
  if (glowing_ >= 0) {
    Vec3 at = places[size_t(glowing_)]->localPosition();
    glow->setLocalPosition({at.x, at.y, 0});
  }
}

void FactoryMap::onGlowTap(std::function<void()> tap) {
  auto* b = glow->button();
  if (!b) return;
  // Clearing first makes a new tap replace the old one; an empty one leaves the button dead.
  b->clearHandlers();
  b->interactable = bool(tap);
  if (tap) b->onClick(std::move(tap));
}

void FactoryMap::moveTo(Vec2 at) { gameObject().setPosition({at.x, at.y, 0}); }

bool FactoryMap::ticked(int place) const {
  return place >= 0 && size_t(place) < ticks.size() && ticks[size_t(place)]->activeOwn();
}
