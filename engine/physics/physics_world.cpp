#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/physics/body.h"
#include "engine/physics/polygon.h"
#include "engine/scene/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
constexpr int kMaxSubsteps = 8;
constexpr float kMoveEpsilon = 1e-4f, kTurnEpsilon = 1e-3f;
// World units per step beyond which a body might pass through a thin wall.
constexpr float kFastStep = 0.1f;
enum JointKind { kNoJoint = 0, kAlongX = 1, kAlongY = 2, kPinned = 3 };

b2Vec2 b2(Vec2 v) { return {v.x, v.y}; }

bool near(const Affine& p, const Affine& q) {
  constexpr float e = 1e-4f;
  return std::fabs(p.a - q.a) < e && std::fabs(p.b - q.b) < e && std::fabs(p.c - q.c) < e && std::fabs(p.d - q.d) < e &&
         std::fabs(p.tx - q.tx) < e && std::fabs(p.ty - q.ty) < e;
}

// The world position without the matrix (and its sine and cosine) for a root object.
Vec2 worldXY(const GameObject& o) { return o.parent() ? o.position().xy() : o.localPosition().xy(); }

// Whether a body could pass through something in its next step: it has a shape and the
// box it sweeps meets another body's shape. A body falling through empty space, or one
// without shapes, needs no continuous collision.
bool mayTunnel(b2World& world, b2Body* body, float step) {
  if (!body->IsEnabled()) return false;
  bool any = false;
  b2AABB box;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB part;
      f->GetShape()->ComputeAABB(&part, body->GetTransform(), i);
      if (any) box.Combine(part);
      else box = part;
      any = true;
    }
  }
  if (!any) return false;
  b2Vec2 move = step * body->GetLinearVelocity();
  b2AABB swept{b2Min(box.lowerBound, box.lowerBound + move), b2Max(box.upperBound, box.upperBound + move)};
  struct Query : b2QueryCallback {
    b2Body* self;
    bool met = false;
    explicit Query(b2Body* b) : self(b) {}
    bool ReportFixture(b2Fixture* other) override {
      met = other->GetBody() != self && !other->IsSensor();
      return !met;
    }
  } query(body);
  world.QueryAABB(&query, swept);
  return query.met;
}

void wakeTouching(b2Body* body) {
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}
}  // namespace

// Counts touching fixture pairs per object pair, so that a fixture rebuilt under a resting
// object (its scale animates) does not raise a second contact-begin for the same pair.
class PhysicsWorld::Listener : public b2ContactListener {
 public:
  using Pair = std::pair<GameObject*, GameObject*>;
  void BeginContact(b2Contact* c) override {
    Pair p = pairOf(c);
    auto [it, fresh] = touching.try_emplace(key(p), 0);
    ++it->second;
    if (fresh) begun.push_back(p);
  }
  void EndContact(b2Contact* c) override {
    auto it = touching.find(key(pairOf(c)));
    if (it != touching.end()) --it->second;
  }
  // The contact keeps its tangent speed, so a stopped belt must set 0. The surface speed
  // is relative to the outward normal of each conveyor: both sides add with the same sign.
  void PreSolve(b2Contact* c, const b2Manifold*) override {
    c->SetTangentSpeed(speedOf(c->GetFixtureA()) + speedOf(c->GetFixtureB()));
  }
  void forgetEnded() {
    for (auto it = touching.begin(); it != touching.end();) it = it->second <= 0 ? touching.erase(it) : std::next(it);
  }
  std::map<Pair, int> touching;
  std::vector<Pair> begun;

 private:
  static ColliderRec* recOf(b2Fixture* f) { return reinterpret_cast<ColliderRec*>(f->GetUserData().pointer); }
  static Pair pairOf(b2Contact* c) { return {recOf(c->GetFixtureA())->object, recOf(c->GetFixtureB())->object}; }
  static Pair key(Pair p) { return p.first < p.second ? p : Pair{p.second, p.first}; }
  static float speedOf(b2Fixture* f) {
    ColliderRec* r = recOf(f);
    return r->conveyor ? r->speed : 0.0f;
  }
};

PhysicsWorld::PhysicsWorld() : listener_(std::make_unique<Listener>()) { reset(); }
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::reset() {
  world_ = std::make_unique<b2World>(b2Vec2(0, -kGravity));
  world_->SetContactListener(listener_.get());
  b2BodyDef def;
  ground_ = world_->CreateBody(&def);
  bodies_.clear();
  colliders_.clear();
  slots_.clear();
  dynamicOrder_.clear();
  listener_->touching.clear();
  listener_->begun.clear();
  accumulator_ = 0;
}

int PhysicsWorld::bodyCount() const { return world_->GetBodyCount() - 1; }

bool PhysicsWorld::moving() const {
  for (auto& [o, rec] : dynamicOrder_)
    if (rec->body->GetType() == b2_dynamicBody && rec->body->IsEnabled() && rec->body->IsAwake()) return true;
  return false;
}

void PhysicsWorld::step(World& world, float scaledDt) {
  ++frame_;
  accumulator_ += scaledDt;
  int n = 0;
  while (accumulator_ >= kStep * 0.999f && n < kMaxSubsteps) {
    accumulator_ -= kStep;
    substep(world);
    ++n;
  }
  // A long stall drops time rather than running the world in slow motion for seconds.
  if (accumulator_ >= kStep) accumulator_ = 0;
}

void PhysicsWorld::substep(World& world) {
  sync(world);
  world_->Step(kStep, 8, 3);
  keepOnLines();
  writeBack();
  listener_->forgetEnded();
  // Scripts may teleport or remove bodies from their contact calls: the next sync sees it.
  auto begun = std::move(listener_->begun);
  listener_->begun.clear();
  for (auto& [a, b] : begun) world.deliverContact(*a, *b);
}

void PhysicsWorld::sync(World& world) {
  ++stamp_;
  dynamicOrder_.clear();
  fast_ = false;
  cursor_ = bodiesSeen_ = collidersSeen_ = 0;
  for (auto& r : world.roots()) visit(*r, true, nullptr, nullptr);
  for (auto& r : world.keptRoots()) visit(*r, true, nullptr, nullptr);
  // Every slot left was met in this sync, so its records stay.
  slots_.resize(cursor_);
  // Records not met this time go, and slots may point at them: forget the slots.
  if (collidersSeen_ != colliders_.size() || bodiesSeen_ != bodies_.size()) {
    for (Slot& slot : slots_) {
      if (slot.body) slot.body->stamp = stamp_;
      if (slot.collider) slot.collider->stamp = stamp_;
    }
    slots_.clear();
  }
  if (collidersSeen_ != colliders_.size())
    for (auto it = colliders_.begin(); it != colliders_.end();) {
      if (it->second.stamp == stamp_) {
        ++it;
        continue;
      }
      destroyFixture(it->second);
      it = colliders_.erase(it);
    }
  if (bodiesSeen_ != bodies_.size())
    for (auto it = bodies_.begin(); it != bodies_.end();) {
      if (it->second.stamp == stamp_) {
        ++it;
        continue;
      }
      destroyBody(it->second);
      it = bodies_.erase(it);
    }
  // Continuous collision keeps fast bodies from passing through walls, but Box2D then
  // sweeps every body resting on a static belt each step, the larger part of a step's
  // cost. Only steps in which something fast is about to meet a shape pay for it.
  world_->SetContinuousPhysics(fast_);
  // Box2D 2.4 lets a dynamic body without shapes weigh nothing, and gravity then has no
  // hold on it: give it the mass of a unit square, so a body whose collider is off falls.
  for (auto& [o, rec] : dynamicOrder_)
    if (rec->body->GetType() == b2_dynamicBody && rec->body->GetMass() == 0) {
      b2MassData unit{1.0f, {0, 0}, 1.0f / 6.0f};
      if (rec->body->IsFixedRotation()) unit.I = 0;
      rec->body->SetMassData(&unit);
    }
}

void PhysicsWorld::visit(GameObject& o, bool parentActive, BodyRec* owner, GameObject* ownerObject) {
  // Reached from the roots down: a destroyed ancestor has already stopped the walk.
  if (o.destroyedSelf()) return;
  bool active = parentActive && o.activeOwn();
  Body* b = o.body();
  Collider* c = o.collider();
  if (b || c) {
    Slot& slot = slotFor(o);
    uint64_t pose = o.worldPoseVersion();
    if (!b && !owner) {
      syncStatic(o, slot, pose, *c, active);
    } else {
      slot.seen = {};
      if (b) {
        // A body above moves this one without a pose version: always check.
        BodyRec& rec = bodyFor(o, slot, owner ? 0 : pose, b->serial(), true, active);
        updateDynamic(rec, *b);
        dynamicOrder_.emplace_back(&o, &rec);
        owner = &rec;
        ownerObject = &o;
      }
      if (c) syncCollider(o, slot, pose, *c, active, *owner, *ownerObject);
    }
  }
  for (size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), active, owner, ownerObject);
}

// Most static colliders never change: a scene's walls, belts and furniture.
void PhysicsWorld::syncStatic(GameObject& o, Slot& slot, uint64_t pose, Collider& c, bool active) {
  StaticInputs in;
  in.serial = c.serial();
  in.pose = pose;
  in.version = c.version();
  in.active = active;
  in.enabled = c.enabled;
  in.trigger = c.sensor;
  in.conveyor = c.conveyor;
  in.friction = c.friction;
  in.bounciness = c.bounciness;
  in.speed = c.conveyorSpeed;
  if (slot.body && slot.collider && slot.seen == in) {
    // Its records stay as they are; their stamps are left to the sweep.
    ++bodiesSeen_;
    ++collidersSeen_;
    return;
  }
  syncCollider(o, slot, pose, c, active, bodyFor(o, slot, pose, c.serial(), false, active), o);
  slot.seen = in;
}

PhysicsWorld::Slot& PhysicsWorld::slotFor(GameObject& o) {
  if (cursor_ < slots_.size() && slots_[cursor_].object == &o) return slots_[cursor_++];
  if (cursor_ == slots_.size()) slots_.emplace_back();
  Slot& slot = slots_[cursor_++];
  slot = Slot{};
  slot.object = &o;
  return slot;
}

PhysicsWorld::BodyRec& PhysicsWorld::bodyFor(GameObject& o, Slot& slot, uint64_t pose, uint64_t serial, bool dynamic,
                                             bool active) {
  if (!slot.body) slot.body = &bodies_[&o];
  BodyRec& rec = *slot.body;
  if (rec.stamp != stamp_) ++bodiesSeen_;
  rec.stamp = stamp_;
  if (rec.body && (rec.serial != serial || rec.dynamic != dynamic)) {
    destroyBody(rec);
    rec = BodyRec{};
    rec.stamp = stamp_;
  }
  if (!rec.body) {
    Vec2 p = worldXY(o);
    float r = o.rotation();
    b2BodyDef def;
    def.type = dynamic ? b2_dynamicBody : b2_staticBody;
    def.position = b2(p);
    def.angle = degToRad(r);
    def.enabled = active;
    rec.body = world_->CreateBody(&def);
    rec.serial = serial;
    rec.dynamic = dynamic;
    rec.pos = p;
    rec.rot = r;
    rec.pose = pose;
    return rec;
  }
  // Physics writes back exactly what it reads here, so only a pose set from outside can
  // move the object away from rec.pos (0: unknown).
  if (pose == 0 || pose != rec.pose) {
    rec.pose = pose;
    Vec2 p = worldXY(o);
    float r = o.rotation();
    if ((p - rec.pos).length() > kMoveEpsilon || std::fabs(r - rec.rot) > kTurnEpsilon) {
      // Moved from outside physics (a script, a tween, a parent): teleport, keep velocity.
      rec.body->SetTransform(b2(p), degToRad(r));
      rec.body->SetAwake(true);
      wakeTouching(rec.body);
      rec.pos = p;
      rec.rot = r;
      if (rec.jointKind != kNoJoint) setJoint(rec, rec.jointKind);
    }
  }
  if (rec.body->IsEnabled() != active) rec.body->SetEnabled(active);
  return rec;
}

void PhysicsWorld::updateDynamic(BodyRec& rec, Body& body) {
  b2Body* bb = rec.body;
  b2BodyType type = body.frozenAll() ? b2_staticBody : b2_dynamicBody;
  if (bb->GetType() != type) {
    bb->SetType(type);
    wakeTouching(bb);
  }
  int kind = kNoJoint;
  if (type == b2_dynamicBody) {
    if (bb->IsFixedRotation() != body.freezeRotation) bb->SetFixedRotation(body.freezeRotation);
    kind = body.freezeX && body.freezeY ? kPinned : body.freezeX ? kAlongY : body.freezeY ? kAlongX : kNoJoint;
  }
  if (kind != rec.jointKind) setJoint(rec, kind);
  if (bb->GetGravityScale() != body.gravityScale) {
    bb->SetGravityScale(body.gravityScale);
    bb->SetAwake(true);
  }
  Vec2 v;
  float w;
  if (body.takeVelocityChange(v, w)) {
    bb->SetLinearVelocity(b2(v));
    // Box2D still integrates an angular velocity given to a body of fixed rotation.
    bb->SetAngularVelocity(body.freezeRotation ? 0 : degToRad(w));
  }
  if (auto target = body.takeMoveTarget()) {
    rec.moveTarget = *target;
    rec.moveFrame = frame_;
  }
  if (rec.moveFrame == frame_ && type == b2_dynamicBody) {
    // The velocity that lands on the target after one step of gravity and integration.
    Vec2 to = (rec.moveTarget - rec.pos) * (1.0f / kStep);
    to.y += kGravity * bb->GetGravityScale() * kStep;
    bb->SetLinearVelocity(b2(to));
    bb->SetAngularVelocity(0);
    bb->SetAwake(true);
  }
  if (!fast_ && bb->GetLinearVelocity().LengthSquared() * kStep * kStep > kFastStep * kFastStep)
    fast_ = mayTunnel(*world_, bb, kStep);
}

// Box2D 2.4 has no per-axis locks. A pin is a revolute joint to the ground. A body held on
// one axis steps freely and is put back on its line after each step (keepOnLines): a
// joint would carry its weight, so it would press on nothing and no friction or surface
// conveyor could move it along.
void PhysicsWorld::setJoint(BodyRec& rec, int kind) {
  if (rec.joint) world_->DestroyJoint(rec.joint);
  rec.joint = nullptr;
  rec.jointKind = kind;
  b2Vec2 at = rec.body->GetPosition();
  rec.line = {at.x, at.y};
  if (kind == kPinned) {
    b2RevoluteJointDef d;
    d.Initialize(ground_, rec.body, at);
    rec.joint = world_->CreateJoint(&d);
  }
}

void PhysicsWorld::keepOnLines() {
  for (auto& [o, rec] : dynamicOrder_) {
    if (rec->jointKind != kAlongX && rec->jointKind != kAlongY) continue;
    b2Body* bb = rec->body;
    if (bb->GetType() != b2_dynamicBody || !bb->IsEnabled()) continue;
    b2Vec2 p = bb->GetPosition(), v = bb->GetLinearVelocity();
    if (rec->jointKind == kAlongX) {
      p.y = rec->line.y;
      v.y = 0;
    } else {
      p.x = rec->line.x;
      v.x = 0;
    }
    if (p != bb->GetPosition()) bb->SetTransform(p, bb->GetAngle());
    bb->SetLinearVelocity(v);
  }
}

void PhysicsWorld::syncCollider(GameObject& o, Slot& slot, uint64_t pose, Collider& c, bool active, BodyRec& owner,
                                GameObject& ownerObject) {
  if (!slot.collider) slot.collider = &colliders_[&o];
  ColliderRec& rec = *slot.collider;
  if (rec.serial != c.serial()) {
    destroyFixture(rec);
    rec = ColliderRec{};
  }
  rec.object = &o;
  rec.collider = &c;
  rec.serial = c.serial();
  if (rec.stamp != stamp_) ++collidersSeen_;
  rec.stamp = stamp_;
  bool wanted = active && c.enabled;
  Affine rel;
  if (&o == &ownerObject && pose == rec.pose) {
    // The scales are part of the pose: rel is what it was, and it was near rec.rel.
    rel = rec.rel;
  } else if (&o == &ownerObject) {
    Vec2 s = o.worldScale();
    rel.a = s.x;
    rel.d = s.y;
    rec.pose = pose;
  } else {
    rel = Affine::trs(owner.pos, owner.rot, {1, 1}).inverse() * o.worldMatrix();
    rec.pose = 0;
  }
  if (wanted != rec.wanted || owner.body != rec.target || c.version() != rec.version || !near(rel, rec.rel)) {
    destroyFixture(rec);
    rec.wanted = wanted;
    rec.target = owner.body;
    rec.version = c.version();
    rec.rel = rel;
    if (wanted) buildFixture(rec, owner.body);
  } else if (rec.fixture) {
    if (rec.trigger != c.sensor) rec.fixture->SetSensor(c.sensor);
    if (rec.friction != c.friction) rec.fixture->SetFriction(c.friction);
    if (rec.bounciness != c.bounciness) rec.fixture->SetRestitution(c.bounciness);
  }
  rec.trigger = c.sensor;
  rec.friction = c.friction;
  rec.bounciness = c.bounciness;
  if (rec.conveyor != c.conveyor || rec.speed != c.conveyorSpeed) {
    rec.conveyor = c.conveyor;
    rec.speed = c.conveyorSpeed;
    // Whatever sleeps on a belt that starts must wake to be carried.
    if (rec.fixture) wakeTouching(rec.fixture->GetBody());
  }
}

void PhysicsWorld::buildFixture(ColliderRec& rec, b2Body* target) {
  std::vector<Vec2> local = rec.collider->localPoints();
  b2Vec2 pts[b2_maxPolygonVertices];
  int n = 0;
  for (Vec2 p : local) {
    if (n == b2_maxPolygonVertices) break;
    pts[n++] = b2(rec.rel.apply(p));
  }
  if (!usablePolygon(pts, n)) return;
  b2PolygonShape shape;
  shape.Set(pts, n);
  b2FixtureDef def;
  def.shape = &shape;
  def.density = 1;
  def.friction = rec.collider->friction;
  def.restitution = rec.collider->bounciness;
  def.isSensor = rec.collider->sensor;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rec);
  rec.fixture = target->CreateFixture(&def);
  target->SetAwake(true);
  wakeTouching(target);
}

void PhysicsWorld::destroyFixture(ColliderRec& rec) {
  if (!rec.fixture) return;
  b2Body* body = rec.fixture->GetBody();
  wakeTouching(body);
  body->DestroyFixture(rec.fixture);
  body->SetAwake(true);
  rec.fixture = nullptr;
}

void PhysicsWorld::destroyBody(BodyRec& rec) {
  if (!rec.body) return;
  for (b2Fixture* f = rec.body->GetFixtureList(); f; f = f->GetNext()) {
    auto* cr = reinterpret_cast<ColliderRec*>(f->GetUserData().pointer);
    cr->fixture = nullptr;
    cr->target = nullptr;
  }
  wakeTouching(rec.body);
  world_->DestroyBody(rec.body);
  rec.body = nullptr;
  rec.joint = nullptr;
}

void PhysicsWorld::writeBack() {
  for (auto& [o, rec] : dynamicOrder_) {
    b2Body* bb = rec->body;
    Body* body = o->body();
    if (bb->GetType() != b2_dynamicBody || !bb->IsEnabled()) {
      body->mirrorVelocity({0, 0}, 0);
      continue;
    }
    if (bb->IsAwake()) {
      b2Vec2 p = bb->GetPosition();
      float deg = radToDeg(bb->GetAngle());
      o->setPoseFromPhysics({p.x, p.y}, deg);
      // Under a parent the pose went through its inverse: remember what reads back.
      rec->pos = o->parent() ? o->position().xy() : Vec2{p.x, p.y};
      rec->rot = o->parent() ? o->rotation() : deg;
    }
    if (rec->moveFrame == frame_) {
      // A carried body holds still where it got to.
      bb->SetLinearVelocity({0, 0});
      bb->SetAngularVelocity(0);
    }
    b2Vec2 v = bb->GetLinearVelocity();
    body->mirrorVelocity({v.x, v.y}, radToDeg(bb->GetAngularVelocity()));
  }
}

std::vector<Collider*> PhysicsWorld::overlapCircle(const World& world, Vec2 center, float radius) {
  std::vector<Collider*> out;
  std::vector<Vec2> poly;
  world.forEachObject([&](GameObject& o) {
    Collider* c = o.collider();
    if (!c || !c->enabled || o.destroyed() || !o.activeInTree()) return;
    Affine m = o.worldMatrix();
    poly.clear();
    for (Vec2 p : c->localPoints()) poly.push_back(m.apply(p));
    if (!poly.empty() && circleTouchesPolygon(center, radius, poly)) out.push_back(c);
  });
  return out;
}

std::vector<Collider*> overlapCircle(Vec2 center, float radius) {
  return PhysicsWorld::overlapCircle(World::current(), center, radius);
}

}  // namespace engine
