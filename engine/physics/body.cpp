/*
 * Holds the velocities and move target set on a body until the physics sync takes them, handing
 * each request over once.
 */
#include "engine/physics/body.h"

namespace engine {

void Body::setVelocity(Vec2 v) {
  velocity_ = v;
  velocitySet_ = true;
}

void Body::setAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  velocitySet_ = true;
}

std::optional<Vec2> Body::takeMoveTarget() {
  auto t = moveTarget_;
  moveTarget_.reset();
  return t;
}

bool Body::takeVelocityChange(Vec2& linear, float& angularDegrees) {
  if (!velocitySet_) return false;
  velocitySet_ = false;
  linear = velocity_;
  angularDegrees = angularVelocity_;
  return true;
}

// Leaves velocitySet_ alone, so a result read back never returns as a request.
void Body::mirrorVelocity(Vec2 linear, float angularDegrees) {
  velocity_ = linear;
  angularVelocity_ = angularDegrees;
}

}  // namespace engine
