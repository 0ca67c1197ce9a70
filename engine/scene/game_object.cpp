/*
 * Implements the scene tree. Each object owns its children and keeps a raw pointer back to its
 * parent; world pose, active state and destroyed state are worked out on request by walking up, so
 * moving a parent needs no pass over its descendants. Pose setters go through poseChanged(), which
 * takes the next value of a clock shared by all objects. Removal has two steps: destroy() and
 * removeScript() only mark and raise one shared flag, and purgeRemovedScripts() later frees the
 * marked scripts.
 */
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/body.h"
#include "engine/scene/collider.h"
#include "engine/scene/script.h"
#include "engine/scene/sprite.h"
#include "engine/scene/ui_button.h"
#include "engine/scene/ui_image.h"
#include "engine/scene/ui_text.h"
#include "engine/scene/world.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

bool GameObject::activeInTree() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_ || o->destroyed_) return false;
  return true;
}

// Takes one name per step and goes down one level: "A/B" looks for A among the children, then for
// B among A's. The first live child with the name wins and there is no going back: if it lacks the
// rest, a later sibling of the same name is not tried. An empty path gives null, not this object.
GameObject* GameObject::findChild(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& c : cur->children_)
      if (c->name_ == head && !c->destroyed_) {
        next = c.get();
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

GameObject& GameObject::addChild(std::unique_ptr<GameObject> child) {
  child->parent_ = this;
  // The fresh version makes worldPoseVersion() grow even under a parent that last moved long ago:
  // a child seen at 9 through its old parent gets, say, 12, and so does not fall back to the 3 of
  // the new one.
  child->poseChanged();
  child->attach(world_);
  children_.push_back(std::move(child));
  return *children_.back();
}

std::unique_ptr<GameObject> GameObject::detachChild(GameObject* c) {
  for (auto it = children_.begin(); it != children_.end(); ++it)
    if (it->get() == c) {
      auto out = std::move(*it);
      children_.erase(it);
      out->parent_ = nullptr;
      return out;
    }
  return nullptr;
}

void GameObject::setParent(GameObject* newParent) {
  if (newParent == parent_) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a loop
  // Read before the move: detachChild() clears parent_, after which these calls would give local
  // values.
  Affine world = worldMatrix();
  float z = position().z;
  float rot = rotation();
  Vec2 scale = worldScale();
  std::unique_ptr<GameObject> self;
  if (parent_) self = parent_->detachChild(this);
  else if (world_) self = world_->releaseRoot(this);
  if (!self) return;
  if (newParent) newParent->addChild(std::move(self));
  else if (world_) world_->adoptRoot(std::move(self));
  // Keep the world pose.
  Affine parentInv = newParent ? newParent->worldMatrix().inverse() : Affine{};
  Vec2 local = parentInv.apply({world.tx, world.ty});
  // z adds up along the parents and is not scaled, so a plain difference restores it: world 5
  // under a parent at 3 gives 2.
  localPos_ = {local.x, local.y, newParent ? z - newParent->position().z : z};
  localRot_ = newParent ? rot - newParent->rotation() : rot;
  Vec2 ps = newParent ? newParent->worldScale() : Vec2{1, 1};
  // A world scale of 6 under a parent scaled by 2 becomes 3. A zero parent scale cannot be divided
  // out, so the world value is stored as the local one.
  localScale_ = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y};
  poseChanged();
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

void GameObject::setLocalPosition(Vec3 p) {
  localPos_ = p;
  poseChanged();
}
void GameObject::setLocalRotation(float degrees) {
  localRot_ = degrees;
  poseChanged();
}
void GameObject::setLocalScale(Vec2 s) {
  // Compares with the old scale, so this must come before the assignment. Setting an equal scale
  // leaves the collider alone but still bumps the pose version.
  if (!(s == localScale_) && collider_) collider_->touch();
  localScale_ = s;
  poseChanged();
}

Affine GameObject::localMatrix() const {
  if (localRot_ != trigDeg_) {
    float r = degToRad(localRot_);
    cos_ = std::cos(r);
    sin_ = std::sin(r);
    trigDeg_ = localRot_;
  }
  Vec2 s = localScale_;
  // The first pair is the turned and scaled x axis, the second the y axis: 90 degrees with scale
  // (2, 1) gives about (0, 2) and (-1, 0).
  return {cos_ * s.x, sin_ * s.x, -sin_ * s.y, cos_ * s.y, localPos_.x, localPos_.y};
}

uint64_t GameObject::worldPoseVersion() const {
  uint64_t v = poseVersion_;
  for (const GameObject* p = parent_; p; p = p->parent_) v = std::max(v, p->poseVersion_);
  return v;
}

Affine GameObject::worldMatrix() const {
  Affine m = localMatrix();
  return parent_ ? parent_->worldMatrix() * m : m;
}

Vec3 GameObject::position() const {
  Affine m = worldMatrix();
  float z = localPos_.z;
  for (const GameObject* p = parent_; p; p = p->parent_) z += p->localPos_.z;
  return {m.tx, m.ty, z};
}

void GameObject::setPosition(Vec3 p) {
  if (parent_) {
    Vec2 l = parent_->worldMatrix().inverse().apply(p.xy());
    float pz = parent_->position().z;
    localPos_ = {l.x, l.y, p.z - pz};
  } else {
    localPos_ = p;
  }
  poseChanged();
}

float GameObject::rotation() const {
  float r = localRot_;
  for (const GameObject* p = parent_; p; p = p->parent_) r += p->localRot_;
  return r;
}

void GameObject::setRotation(float degrees) { setLocalRotation(parent_ ? degrees - parent_->rotation() : degrees); }

Vec2 GameObject::worldScale() const {
  Vec2 s = localScale_;
  for (const GameObject* p = parent_; p; p = p->parent_) s = {s.x * p->localScale_.x, s.y * p->localScale_.y};
  return s;
}

void GameObject::setPoseFromPhysics(Vec2 p, float degrees) {
  // setPosition() and setRotation() bump the version, so it is saved here and put back at the end;
  // otherwise the physics world would take its own result for a move from outside.
  uint64_t keep = poseVersion_;
  float z = localPos_.z;
  for (const GameObject* q = parent_; q; q = q->parent_) z += q->localPos_.z;
  setPosition({p.x, p.y, z});
  setRotation(degrees);
  poseVersion_ = keep;
}

Sprite& GameObject::addSprite() {
  if (!sprite_) sprite_ = std::make_unique<Sprite>(*this);
  return *sprite_;
}
void GameObject::removeSprite() { sprite_.reset(); }
BoxCollider* GameObject::boxCollider() const { return dynamic_cast<BoxCollider*>(collider_.get()); }
PolygonCollider* GameObject::polygonCollider() const { return dynamic_cast<PolygonCollider*>(collider_.get()); }
BoxCollider& GameObject::addBoxCollider() {
  // Both kinds share collider_: a box already there is returned, while a polygon is destroyed by
  // the assignment below and references to it go stale.
  if (auto* b = boxCollider()) return *b;
  auto c = std::make_unique<BoxCollider>(*this);
  auto& ref = *c;
  collider_ = std::move(c);
  return ref;
}
PolygonCollider& GameObject::addPolygonCollider() {
  if (auto* p = polygonCollider()) return *p;
  auto c = std::make_unique<PolygonCollider>(*this);
  auto& ref = *c;
  collider_ = std::move(c);
  return ref;
}
void GameObject::removeCollider() { collider_.reset(); }
Body& GameObject::addBody() {
  if (!body_) body_ = std::make_unique<Body>(*this);
  return *body_;
}
void GameObject::removeBody() { body_.reset(); }
Animator& GameObject::addAnimator() {
  if (!animator_) animator_ = std::make_unique<Animator>(*this);
  return *animator_;
}
ParticleEmitter& GameObject::addParticles() {
  if (!particles_) particles_ = std::make_unique<ParticleEmitter>(*this);
  return *particles_;
}
AudioSource& GameObject::addAudio() {
  if (!audio_) audio_ = std::make_unique<AudioSource>(*this);
  return *audio_;
}
UIImage& GameObject::addUIImage() {
  if (!uiImage_) uiImage_ = std::make_unique<UIImage>(*this);
  return *uiImage_;
}
UIText& GameObject::addUIText() {
  if (!uiText_) uiText_ = std::make_unique<UIText>(*this);
  return *uiText_;
}
UIButton& GameObject::addButton() {
  if (!button_) button_ = std::make_unique<UIButton>(*this);
  return *button_;
}

Script& GameObject::addScript(std::unique_ptr<Script> s) {
  s->setOwner(this);
  scripts_.push_back(std::move(s));
  return *scripts_.back();
}

void GameObject::removeScript(Script* s) {
  if (!s || isRemoved(s)) return;
  removedScripts_.push_back(s);
  removalMarks_ = true;
  if (World::exists()) World::current().sequences().stopScript(s);
}

bool GameObject::isRemoved(const Script* s) const {
  return std::find(removedScripts_.begin(), removedScripts_.end(), s) != removedScripts_.end();
}

void GameObject::purgeRemovedScripts() {
  if (removedScripts_.empty()) return;
  // The list is emptied first because onDestroy() may call removeScript() again; that mark then
  // lands in the fresh list and waits for the next purge.
  auto removed = std::move(removedScripts_);
  removedScripts_.clear();
  for (const Script* r : removed) {
    auto it = std::find_if(scripts_.begin(), scripts_.end(), [&](auto& p) { return p.get() == r; });
    if (it == scripts_.end()) continue;
    // Taken out of scripts_ before onDestroy(), so script lookups made from there no longer find
    // it, and changes to the vector cannot disturb this loop.
    auto dying = std::move(*it);
    scripts_.erase(it);
    dying->onDestroy();
  }
}

void GameObject::forEachSprite(const std::function<void(Sprite&)>& fn) {
  forEachInHierarchy([&](GameObject& o) {
    if (o.sprite_) fn(*o.sprite_);
  });
}

void GameObject::forEachInHierarchy(const std::function<void(GameObject&)>& fn) {
  fn(*this);
  // By index, not iterator: fn may add children, which can move the vector's storage. Ones added
  // at the end are visited too.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->forEachInHierarchy(fn);
}

void GameObject::keepAcrossLoads() {
  GameObject* root = this;
  while (root->parent_) root = root->parent_;
  if (root->keptFlag_) return;
  if (root->world_) root->world_->moveToKept(root);
  root->keptFlag_ = true;
}

bool GameObject::kept() const {
  const GameObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->keptFlag_;
}

void GameObject::destroy() {
  destroyed_ = true;
  removalMarks_ = true;
}
bool GameObject::destroyed() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o->destroyed_) return true;
  return false;
}

void GameObject::attach(World* w) {
  world_ = w;
  // Marked outside the world: its frame end must still see it.
  if (destroyed_ || !removedScripts_.empty()) removalMarks_ = true;
  for (auto& c : children_) c->attach(w);
}

}  // namespace engine
