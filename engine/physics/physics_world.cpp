#include "engine/physics/physics_world.h"

namespace engine {

PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::reset() {}
void PhysicsWorld::step(World&, float) {}

}  // namespace engine
