#include "game/flow/hint.h"

#include "engine/scene/collider.h"
#include "engine/scene/game_object.h"

using namespace engine;

bool Hint::shown() const {
  if (gesture == Gesture::None || !object || !object->activeInTree()) return false;
  // A drop target may be hidden until something is carried to it (a marker).
  return gesture == Gesture::Tap || gesture == Gesture::Wait || target ||
         (gesture == Gesture::Drag && !(by == Vec2{0, 0}));
}

Vec2 Hint::centreOf(const GameObject& o) {
  if (o.collider()) {
    Bounds b = o.collider()->bounds();
    if (!b.empty) return b.center();
  }
  // A hidden box has no bounds: its centre is its offset from the object, turned and scaled.
  if (const BoxCollider* box = o.boxCollider()) return o.worldMatrix().apply(box->offset);
  return o.position().xy();
}

Vec2 Hint::start() const { return object ? centreOf(*object) : Vec2{}; }

Vec2 Hint::end() const {
  if (!target) return start() + by;
  if (gesture == Gesture::Turn) return target->position().xy();
  // A carried object sits upright with its origin under the finger.
  Vec2 part{0, 0};
  if (lands) {
    Vec2 s = object->worldScale();
    Vec3 local = lands->localPosition();
    part = {local.x * s.x, local.y * s.y};
  }
  return centreOf(*target) - part;
}

std::vector<Vec2> Hint::path() const {
  Vec2 from = start(), to = end();
  if (gesture != Gesture::Drag || !liftTo || *liftTo <= from.y) return {from, to};
  return {from, {from.x, *liftTo}, to};
}
