#pragma once
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

/// A collision shape. Without a body on its object it is static in the physics world;
/// a trigger is a sensor. Its bounds are the world-space box of the shape after the
/// object's position, rotation and scale; switched off or on a hidden object: empty.
class Collider : public Component {
 public:
  using Component::Component;
  bool enabled = true;
  bool sensor = false;
  float friction = 0.4f;
  float bounciness = 0.0f;
  /// Surface conveyor: carries what rests on it at this speed (positive: towards +x on top).
  bool conveyor = false;
  float conveyorSpeed = 0.0f;

  /// See above: world units, empty while it takes no part.
  Bounds bounds() const;
  /// The shape's corners in the object's own units (before its transform).
  virtual std::vector<Vec2> localPoints() const = 0;
  /// Bumped whenever the shape changes, so the physics world rebuilds its fixtures.
  int version() const { return version_; }
  /// Tells the physics world the shape changed: call it after changing a field above.
  void touch() { ++version_; }
  /// Switches the collider on or off, rebuilding its fixtures at the next step.
  void setEnabled(bool on) {
    if (enabled != on) touch();
    enabled = on;
  }

 private:
  int version_ = 0;
};

class BoxCollider : public Collider {
 public:
  using Collider::Collider;
  Vec2 size{1, 1};
  Vec2 offset{0, 0};
  std::vector<Vec2> localPoints() const override;
};

class PolygonCollider : public Collider {
 public:
  using Collider::Collider;
  std::vector<Vec2> points;  ///< convex outline, counter-clockwise, object units
  std::vector<Vec2> localPoints() const override { return points; }
};

}  // namespace engine
