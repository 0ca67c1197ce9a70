/*
 * Carries a scene's objects from install to removal: scripts get init, start, update and onDestroy
 * here, and a frame steps pointer, scripts, sequences, tweens, animation, physics and particles in
 * turn. Two lists own the object trees: roots_, emptied by each install, and kept_, which survives
 * it. What is marked for removal during a frame is freed in endOfFrame, so raw pointers gathered
 * for a pass hold while hooks run. install, endOfFrame and the destructor share destroyNow, which
 * cuts an object's ties to sequences, tweens and the pointer before its memory goes.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/config.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/loaded_scene.h"
#include "engine/scene/screen_layer.h"
#include "engine/scene/script.h"
#include "engine/scene/ui_button.h"

namespace engine {
namespace {
World* gCurrent = nullptr;
}

LoadedScene::LoadedScene() = default;
LoadedScene::LoadedScene(LoadedScene&&) noexcept = default;
LoadedScene& LoadedScene::operator=(LoadedScene&&) noexcept = default;
LoadedScene::~LoadedScene() = default;

World::World() {
  assert(!gCurrent && "one world at a time");
  gCurrent = this;
}

// gCurrent is cleared last, so an onDestroy hook can still reach this world through current().
World::~World() {
  // Scripts hear onDestroy, so singletons they registered are cleared.
  for (auto& r : roots_) destroyNow(*r);
  for (auto& r : kept_) destroyNow(*r);
  sequences_.stopAll();
  tweens_.killAll();
  roots_.clear();
  kept_.clear();
  if (gCurrent == this) gCurrent = nullptr;
}

World& World::current() {
  assert(gCurrent && "no world is running");
  return *gCurrent;
}
bool World::exists() { return gCurrent != nullptr; }

// For "a/b/c" the root must be named a, and findChild gets "b/c". A root that matches but lacks
// the child does not end the search: a later root of the same name is tried.
static GameObject* findIn(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view path) {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& r : roots) {
    if (r->destroyed() || r->name() != head) continue;
    if (slash == std::string_view::npos) return r.get();
    if (GameObject* c = r->findChild(path.substr(slash + 1))) return c;
  }
  return nullptr;
}

GameObject* World::find(std::string_view path) const {
  if (GameObject* o = findIn(roots_, path)) return o;
  return findIn(kept_, path);
}

void World::forEachObject(const std::function<void(GameObject&)>& fn) const {
  // Indexes, not iterators: fn may add a root, which can reallocate the list; the size is read
  // again each step.
  for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->forEachInHierarchy(fn);
  for (size_t i = 0; i < kept_.size(); ++i) kept_[i]->forEachInHierarchy(fn);
}

std::vector<GameObject*> World::findWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  forEachObject([&](GameObject& o) {
    if (o.tag() == tag && !o.destroyed()) out.push_back(&o);
  });
  return out;
}

void World::requestLoad(std::string name) {
  pending_ = std::move(name);
  hasPending_ = true;
  leaving_ = true;
}

// leaving_ stays set, so buttons remain silent until install or stay() clears it.
void World::takePendingLoad(std::string& name) {
  name = std::move(pending_);
  pending_.clear();
  hasPending_ = false;
}

void World::adoptRoot(std::unique_ptr<GameObject> o) {
  o->attach(this);
  if (o->keptFlag_) kept_.push_back(std::move(o));
  else roots_.push_back(std::move(o));
}

std::unique_ptr<GameObject> World::releaseRoot(GameObject* o) {
  for (auto* list : {&roots_, &kept_})
    for (auto it = list->begin(); it != list->end(); ++it)
      if (it->get() == o) {
        // Ownership moves out before the erase; erasing the slot first would delete the object.
        auto out = std::move(*it);
        list->erase(it);
        return out;
      }
  return nullptr;
}

void World::moveToKept(GameObject* o) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it)
    if (it->get() == o) {
      auto keep = std::move(*it);
      roots_.erase(it);
      kept_.push_back(std::move(keep));
      return;
    }
}

void World::install(LoadedScene scene) {
  // The old scene ends: its sequences, tweens and objects; kept objects move over.
  for (auto& r : roots_) destroyNow(*r);
  roots_.clear();
  // Those tied to no object were the old scene's too (they may call into its scripts).
  sequences_.stopOwner(nullptr);
  tweens_.killUnowned();
  pressedButton_ = nullptr;
  pressedObject_ = nullptr;
  gesture_ = Gesture::None;
  leaving_ = false;
  physics_.reset();
  sceneName_ = scene.name;
  camera_.halfHeight = scene.halfHeight;
  camera_.center = scene.cameraCenter;
  camera_.background = scene.background;
  camera_.aspect = config().aspect;
  for (auto& r : scene.roots) adoptRoot(std::move(r));
  char line[512];
  std::snprintf(line, sizeof line, "loaded scene \"%s\" at %.2f s", sceneName_.c_str(), Time::realTime());
  Log::info(line);
  // Inactive objects are listed too, since an init may switch one on before its turn; the check
  // comes at the call. Kept objects are left out: runScripts looks after them, as it does objects
  // made during these calls.
  std::vector<std::pair<GameObject*, Script*>> all;
  for (auto& r : roots_)
    r->forEachInHierarchy([&](GameObject& o) {
      for (auto& s : o.scripts()) all.emplace_back(&o, s.get());
    });
  for (auto& [o, s] : all)
    if (!o->destroyed() && o->activeInTree() && !s->initialised_) {
      s->initialised_ = true;
      s->init();
    }
  // Sources that play on start begin between the scripts' init and their start.
  for (auto& r : roots_)
    r->forEachInHierarchy([](GameObject& o) {
      if (o.audio() && o.audio()->playOnStart && o.activeInTree()) o.audio()->play();
    });
  // Starts run only after the whole init pass, so they can rely on what other scripts set up
  // there.
  for (auto& [o, s] : all)
    if (!o->destroyed() && o->activeInTree() && s->initialised_ && !s->started_ && s->enabled && !o->isRemoved(s)) {
      s->started_ = true;
      s->start();
    }
}

void World::collectScripts(std::vector<std::pair<GameObject*, Script*>>& out) const {
  forEachActiveObject([&](GameObject& o) {
    for (auto& s : o.scripts()) out.emplace_back(&o, s.get());
  });
}

void World::addScreenLayer(ScreenLayer* layer) {
  if (std::find(layers_.begin(), layers_.end(), layer) == layers_.end()) layers_.push_back(layer);
}
void World::removeScreenLayer(ScreenLayer* layer) {
  layers_.erase(std::remove(layers_.begin(), layers_.end(), layer), layers_.end());
  modal_.erase(std::remove(modal_.begin(), modal_.end(), layer), modal_.end());
  if (pressedLayer_ == layer) pressedLayer_ = nullptr;
}

// Works on a snapshot taken before any hook: a script added during the pass waits for the next
// frame, and one that is removed or hidden is caught by alive just before its call. The init pass
// finishes before the first start or update of the frame.
void World::runScripts() {
  auto& all = frameScripts_;
  all.clear();
  collectScripts(all);
  // Active in the hierarchy means not destroyed either.
  auto alive = [](GameObject* o, Script* s) { return o->activeInTree() && !o->isRemoved(s); };

  // Pointer hooks of the object under a scene gesture, before the per-frame calls.
  auto& st = detail::inputState();
  if (pressedObject_ && !pressedObject_->destroyed()) {
    // Copied because a hook may add a script, which can reallocate the object's list.
    std::vector<Script*> own;
    for (auto& s : pressedObject_->scripts()) own.push_back(s.get());
    for (Script* s : own) {
      // A script not yet started gets no pointer hooks, so none comes before its init.
      if (!alive(pressedObject_, s) || !s->started_ || !s->enabled) continue;
      if (st.down) s->onPointerDown();
      else if (st.up) s->onPointerUp();
      else if (st.held) s->onPointerDrag();
    }
  }
  // Let go only after the hooks, so the release still reaches the pressed object.
  if (st.up || !st.held) pressedObject_ = nullptr;

  for (auto& [o, s] : all) {
    if (!alive(o, s) || s->initialised_) continue;
    s->initialised_ = true;
    s->init();
  }
  for (auto& [o, s] : all) {
    if (!alive(o, s) || !s->enabled) continue;
    if (!s->started_) {
      s->started_ = true;
      s->start();
    }
    // Asked again because start may have disabled or removed the script, or hidden its object.
    if (alive(o, s) && s->enabled) s->update();
  }
}

void World::deliverContact(GameObject& a, GameObject& b) {
  auto callAll = [](GameObject& self, GameObject& other) {
    std::vector<Script*> list;
    for (auto& s : self.scripts()) list.push_back(s.get());
    for (Script* s : list)
      if (!self.destroyed() && !self.isRemoved(s) && s->enabled && s->started_) s->onContact(other);
  };
  callAll(a, b);
  callAll(b, a);
}

void World::frame(const InputQueue::Frame& in) {
  dispatchPointer(in);
  runScripts();
  sequences_.resume(Time::deltaTime(), Time::realDelta());
  tweens_.advance(Time::deltaTime());
  advanceAnimations(*this, Time::deltaTime());
  physics_.step(*this, Time::deltaTime());
  advanceParticles(*this, Time::deltaTime());
}

// The earliest deadline wins: a sequence due in 2 s and a tween due in 0.5 s give 0.5, but a
// moving body or animator or a live emitter turns that into 0. The tree is walked only when the
// animator or emitter count is not zero.
double World::nextDue() const {
  float scale = Time::timeScale();
  double due = std::min(sequences_.nextDue(scale), tweens_.nextDue(scale));
  if (hasPending_) return 0;
  // Frozen time holds animations, bodies and particles where they are.
  if (due <= 0 || scale <= 0) return due;
  if (physics_.moving()) return 0;
  if (Animator::live() == 0 && ParticleEmitter::live() == 0) return due;
  bool moving = false;
  forEachActiveObject([&](GameObject& o) {
    if (const Animator* a = o.animator(); a && a->moving()) moving = true;
    if (const ParticleEmitter* p = o.particles(); p && p->isAlive()) moving = true;
  });
  return moving ? 0 : due;
}

// Ends what is tied to the subtree but frees nothing; the caller drops the objects afterwards.
// Clearing the pressed pointers keeps a later release from touching a dead button or object.
void World::destroyNow(GameObject& o) {
  o.forEachInHierarchy([&](GameObject& x) {
    for (auto& s : x.scripts()) {
      sequences_.stopScript(s.get());
      s->onDestroy();
    }
    sequences_.stopOwner(&x);
    tweens_.forget(x);
    if (pressedObject_ == &x) pressedObject_ = nullptr;
    if (pressedButton_ && &pressedButton_->gameObject() == &x) pressedButton_ = nullptr;
  });
}

void World::endOfFrame() {
  // Without marks the walks over every object are skipped.
  if (!GameObject::takeRemovalMarks()) return;
  // Removals first: scripts taken off objects, then destroyed objects.
  auto purge = [](auto& self, GameObject& o) -> void {
    o.purgeRemovedScripts();
    for (size_t i = 0; i < o.childCount(); ++i) self(self, *o.child(i));
  };
  for (size_t i = 0; i < roots_.size(); ++i) purge(purge, *roots_[i]);
  for (size_t i = 0; i < kept_.size(); ++i) purge(purge, *kept_[i]);
  // The topmost destroyed objects: their subtrees go with them.
  std::vector<GameObject*> dying;
  auto visit = [&](auto& self, GameObject& o) -> void {
    if (o.destroyedSelf()) {
      dying.push_back(&o);
      return;
    }
    for (size_t i = 0; i < o.childCount(); ++i) self(self, *o.child(i));
  };
  for (size_t i = 0; i < roots_.size(); ++i) visit(visit, *roots_[i]);
  for (size_t i = 0; i < kept_.size(); ++i) visit(visit, *kept_[i]);
  // Collected first, then removed, because detaching inside the walk would shift the child lists
  // being read. onDestroy runs while the object still has its parent; dropping releaseRoot's
  // result frees a root.
  for (GameObject* o : dying) {
    destroyNow(*o);
    if (o->parent()) o->parent()->detachChild(o);
    else releaseRoot(o);
  }
}

}  // namespace engine
