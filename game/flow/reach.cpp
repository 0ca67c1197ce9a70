/*
 * Widens collider bounds to a minimum touch size and tests points against the result.
 */
#include "game/flow/reach.h"

#include <algorithm>

#include "engine/scene/collider.h"
#include "engine/scene/game_object.h"

using namespace engine;

Bounds reachOf(const GameObject& o) {
  if (!o.collider()) return {};
  Bounds b = o.collider()->bounds();
  if (b.empty) return b;
  Vec2 c = b.center();
  // Each axis is widened on its own: with kReach 0.6, a 0.4 by 2 collider answers over 1.2 by 2.
  Vec2 half{std::max((b.max.x - b.min.x) * 0.5f, kReach), std::max((b.max.y - b.min.y) * 0.5f, kReach)};
  return {c - half, c + half, false};
}

bool reaches(const GameObject* o, Vec2 at) { return o && reachOf(*o).contains(at); }
