#pragma once

namespace engine {

class World;

/// The 2D physics of the running scene: fixed steps of scaled time, poses written back
/// to the objects, contact-begin events handed to the scripts after the step.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  /// Forgets every body and fixture; called when a scene is installed.
  void reset();
  /// Advances by scaled time in fixed steps.
  void step(World& world, float scaledDt);
};

}  // namespace engine
