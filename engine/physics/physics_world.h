#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/vec.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Joint;

namespace engine {

class World;
class GameObject;
class Collider;
class Body;

/// The 2D physics of the running scene, on Box2D. Before every step it mirrors the
/// objects: a Body makes a dynamic body, a collider is a fixture of the nearest body on
/// its object or above it, or else a static body of its own; a trigger is a sensor; a
/// switched-off collider, or one on a hidden object, has no fixture; an object moved from
/// outside physics is teleported. Then it steps, writes the poses back and hands the
/// contacts that began to the scripts of both objects.
class PhysicsWorld {
 public:
  /// Seconds of scaled time per step.
  static constexpr float kStep = 1.0f / 60.0f;
  /// World units per second squared, downwards.
  static constexpr float kGravity = 9.81f;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Forgets every body and fixture; called when a scene is installed.
  void reset();
  /// Runs the fixed steps that `scaledDt` completes (none while time is frozen).
  void step(World& world, float scaledDt);
  /// Number of Box2D bodies (static ones included), for tests and benchmarks.
  int bodyCount() const;

  /// Every enabled collider on an active object whose shape touches the circle.
  static std::vector<Collider*> overlapCircle(const World& world, Vec2 center, float radius);

 private:
  class Listener;
  struct BodyRec {
    uint64_t serial = 0;  ///< of the Body, or of the collider a static body stands for
    bool dynamic = false;
    b2Body* body = nullptr;
    b2Joint* joint = nullptr;
    int jointKind = 0;
    Vec2 line;  ///< where a body held on one axis was put on its line
    Vec2 pos;
    float rot = 0;
    unsigned stamp = 0;
    long moveFrame = -1;
    Vec2 moveTarget;
  };
  struct ColliderRec {
    GameObject* object = nullptr;
    Collider* collider = nullptr;
    uint64_t serial = 0;
    int version = -1;
    bool wanted = false;
    b2Body* target = nullptr;  ///< the body the fixture was built for
    b2Fixture* fixture = nullptr;
    Affine rel;  ///< collider object's frame in its body's frame, scale included
    bool trigger = false, conveyor = false;
    float friction = 0, bounciness = 0, speed = 0;
    unsigned stamp = 0;
  };

  void substep(World& world);
  void sync(World& world);
  void visit(GameObject& o, bool parentActive, BodyRec* owner, GameObject* ownerObject);
  BodyRec& bodyFor(GameObject& o, uint64_t serial, bool dynamic, bool active);
  void updateDynamic(BodyRec& rec, Body& body);
  void setJoint(BodyRec& rec, int kind);
  void syncCollider(GameObject& o, Collider& c, bool active, BodyRec& owner, GameObject& ownerObject);
  void buildFixture(ColliderRec& rec, b2Body* target);
  void destroyFixture(ColliderRec& rec);
  void destroyBody(BodyRec& rec);
  void keepOnLines();
  void writeBack();

  std::unique_ptr<Listener> listener_;
  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;
  std::unordered_map<GameObject*, BodyRec> bodies_;
  std::unordered_map<GameObject*, ColliderRec> colliders_;
  std::vector<std::pair<GameObject*, BodyRec*>> dynamicOrder_;  ///< parents before children
  float accumulator_ = 0;
  unsigned stamp_ = 0;
  long frame_ = 0;
  bool fast_ = false;
};

/// The colliders that touch a circle in the running world (see PhysicsWorld::overlapCircle).
std::vector<Collider*> overlapCircle(Vec2 center, float radius);

}  // namespace engine
