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
  /// Some dynamic body is awake: the next step may move it.
  bool moving() const;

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
    uint64_t pose = 0;  ///< the object's worldPoseVersion when pos and rot were checked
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
    uint64_t pose = 0;  ///< the object's worldPoseVersion when rel was worked out
  };
  // Everything a static collider's sync reads: while it stays, the sync has nothing to do.
  struct StaticInputs {
    uint64_t serial = 0, pose = 0;
    int version = 0;
    bool active = false, enabled = false, trigger = false, conveyor = false;
    float friction = 0, bounciness = 0, speed = 0;
    bool operator==(const StaticInputs&) const = default;
  };
  // The records of one object met in a sync; the next sync meets the objects in the same
  // order as a rule, so it finds the records here without a map lookup.
  struct Slot {
    GameObject* object = nullptr;
    BodyRec* body = nullptr;
    ColliderRec* collider = nullptr;
    StaticInputs seen;  ///< of the last sync, when the object was a static collider
  };

  void substep(World& world);
  void sync(World& world);
  void visit(GameObject& o, bool parentActive, BodyRec* owner, GameObject* ownerObject);
  Slot& slotFor(GameObject& o);
  void syncStatic(GameObject& o, Slot& slot, uint64_t pose, Collider& c, bool active);
  BodyRec& bodyFor(GameObject& o, Slot& slot, uint64_t pose, uint64_t serial, bool dynamic, bool active);
  void updateDynamic(BodyRec& rec, Body& body);
  void setJoint(BodyRec& rec, int kind);
  void syncCollider(GameObject& o, Slot& slot, uint64_t pose, Collider& c, bool active, BodyRec& owner,
                    GameObject& ownerObject);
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
  std::vector<Slot> slots_;
  size_t cursor_ = 0;
  size_t bodiesSeen_ = 0, collidersSeen_ = 0;  ///< records stamped in this sync
  float accumulator_ = 0;
  unsigned stamp_ = 0;
  long frame_ = 0;
  bool fast_ = false;
};

/// The colliders that touch a circle in the running world (see PhysicsWorld::overlapCircle).
std::vector<Collider*> overlapCircle(Vec2 center, float radius);

}  // namespace engine
