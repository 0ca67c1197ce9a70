#pragma once
#include <optional>

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

/// A dynamic physics body: density 1, the world's gravity times `gravityScale`. The
/// object's colliders (and those of its descendants without a body of their own) are its
/// shapes. Settings and velocities set here take effect at the next physics step; the
/// velocities read are those after the last step.
class Body : public Component {
 public:
  using Component::Component;
  /// Constraints: a frozen axis keeps its world coordinate, a frozen rotation its angle.
  /// All three frozen: the body holds still, and other bodies still collide with it.
  bool freezeX = false, freezeY = false, freezeRotation = false;
  float gravityScale = 1.0f;

  /// Freezes (or frees) all three at once; frozenAll() says whether all three are frozen.
  void freezeAll(bool on) { freezeX = freezeY = freezeRotation = on; }
  bool frozenAll() const { return freezeX && freezeY && freezeRotation; }

  /// World units per second.
  Vec2 velocity() const { return velocity_; }
  void setVelocity(Vec2 v);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const { return angularVelocity_; }
  void setAngularVelocity(float degreesPerSecond);

  /// Heads for a world point so that the physics steps of this frame end there, then
  /// holds still: a carried object follows the pointer through its body, so walls stop it.
  /// Call it every frame the object is carried.
  void moveTowards(Vec2 target) { moveTarget_ = target; }

  // The physics world's side.
  /// The point asked for since the last step, once (none when nobody asked).
  std::optional<Vec2> takeMoveTarget();
  /// The velocities set since the last step, once; false when none was set.
  bool takeVelocityChange(Vec2& linear, float& angularDegrees);
  /// Records the velocities the step ended with, for velocity() to read.
  void mirrorVelocity(Vec2 linear, float angularDegrees);

 private:
  Vec2 velocity_;
  float angularVelocity_ = 0;
  bool velocitySet_ = false;
  std::optional<Vec2> moveTarget_;
};

}  // namespace engine
