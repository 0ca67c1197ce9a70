#include "engine/scene/world.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdio>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/config.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/draw_list.h"
#include "engine/scene/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/loaded_scene.h"
#include "engine/scene/screen_layer.h"
#include "engine/scene/script.h"
#include "engine/scene/sprite.h"
#include "engine/scene/ui_button.h"
#include "engine/scene/ui_image.h"
#include "engine/scene/ui_text.h"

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
  for (auto& [o, s] : all)
    if (!o->destroyed() && o->activeInTree() && s->initialised_ && !s->started_ && s->enabled &&
        !o->isRemoved(s)) {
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
  if (pressedLayer_ == layer) pressedLayer_ = nullptr;
}

bool World::uiAt(Vec3 w, UIButton*& button) const {
  // The last in hierarchy order draws on top: a veil or pop-up over a button takes the
  // press, a button on a panel gets it.
  bool caught = false;
  button = nullptr;
  forEachObject([&](GameObject& o) {
    if (!o.activeInTree()) return;
    if (o.button() && o.button()->rect().contains(w.xy())) {
      caught = true;
      button = o.button();
    } else if (o.uiImage() && o.uiImage()->catchesInput && o.uiImage()->rect().contains(w.xy())) {
      caught = true;
      button = nullptr;
    }
  });
  return caught;
}

GameObject* World::objectAt(Vec3 w) const {
  GameObject* best = nullptr;
  int bestLayer = -1, bestOrder = 0;
  forEachObject([&](GameObject& o) {
    if (!o.collider() || !o.collider()->bounds().contains(w.xy()) || o.scripts().empty()) return;
    int layer = o.sprite() ? int(o.sprite()->layer) : 0, order = o.sprite() ? o.sprite()->order : 0;
    if (!best || layer > bestLayer || (layer == bestLayer && order >= bestOrder)) {
      best = &o;
      bestLayer = layer;
      bestOrder = order;
    }
  });
  return best;
}

void World::dispatchPointer(const InputQueue::Frame& in) {
  auto& st = detail::inputState();
  st.screen = in.pos;
  st.world = camera_.screenToWorld(in.pos);
  st.backDown = in.backDown;
  st.backHeld = in.backHeld;
  for (ScreenLayer* l : layers_)
    if (l->takesAllInput()) {
      if (in.backDown) l->backPressed();
      st.backDown = st.backHeld = false;
      break;
    }
  st.down = st.up = st.held = false;
  Vec2 s01 = {camera_.screen().x > 0 ? in.pos.x / camera_.screen().x : 0,
              camera_.screen().y > 0 ? in.pos.y / camera_.screen().y : 0};

  if (in.down) {
    gesture_ = Gesture::Scene;
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it)
      if ((*it)->catchesPointer(s01)) {
        gesture_ = Gesture::Layer;
        pressedLayer_ = *it;
        pressedLayer_->pointer(true, s01);
        break;
      }
    UIButton* b = nullptr;
    if (gesture_ == Gesture::Scene && uiAt(st.world, b)) {
      gesture_ = Gesture::UI;
      pressedButton_ = b;
      if (b) b->pressed = true;
    }
    if (gesture_ == Gesture::Scene) pressedObject_ = objectAt(st.world);
  }

  if (gesture_ == Gesture::Scene) {
    st.down = in.down;
    st.up = in.up;
    st.held = in.held;
  }

  if (in.up) {
    if (gesture_ == Gesture::Layer && pressedLayer_) pressedLayer_->pointer(false, s01);
    if (gesture_ == Gesture::UI && pressedButton_) {
      UIButton* b = pressedButton_;
      b->pressed = false;
      pressedButton_ = nullptr;
      if (!leaving_ && b->interactable && b->gameObject().activeInTree() && b->rect().contains(st.world.xy()))
        b->click();
    }
  }
}

void World::runScripts() {
  auto& all = frameScripts_;
  all.clear();
  collectScripts(all);
  // Active in the hierarchy means not destroyed either.
  auto alive = [](GameObject* o, Script* s) { return o->activeInTree() && !o->isRemoved(s); };

  // Pointer hooks of the object under a scene gesture, before the per-frame calls.
  auto& st = detail::inputState();
  if (pressedObject_ && !pressedObject_->destroyed()) {
    std::vector<Script*> own;
    for (auto& s : pressedObject_->scripts()) own.push_back(s.get());
    for (Script* s : own) {
      if (!alive(pressedObject_, s) || !s->started_ || !s->enabled) continue;
      if (st.down) s->onPointerDown();
      else if (st.up) s->onPointerUp();
      else if (st.held) s->onPointerDrag();
    }
  }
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
  tweens_.advance(Time::deltaTime(), Time::realDelta());
  advanceAnimations(*this, Time::deltaTime());
  physics_.step(*this, Time::deltaTime());
  advanceParticles(*this, Time::deltaTime());
}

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
  for (GameObject* o : dying) {
    destroyNow(*o);
    if (o->parent()) o->parent()->detachChild(o);
    else releaseRoot(o);
  }
}

void World::draw(DrawList& out) {
  out.ui.clear();
  out.overlay.clear();
  out.ads.clear();
  out.cameraCenter = camera_.center;
  out.halfHeight = camera_.halfHeight;
  out.aspect = camera_.aspect;
  out.background = camera_.background;

  // Sort packed keys (layer, order, then hierarchy order) of what the walk met, then write
  // each item once, in its place: building the items first and moving them into order
  // made the sort the frame's main cost.
  auto& keys = drawKeys_;
  auto& pending = drawPending_;
  auto& particles = drawParticles_;
  keys.clear();
  pending.clear();
  particles.clear();
  // One walk per tree, carrying the parent's matrix; a hidden object hides its subtree.
  // It also gathers the scripts of the overlay pass.
  auto& all = overlayScripts_;
  all.clear();
  auto visit = [&](auto& self, GameObject& o, const Affine* parent) -> void {
    if (!o.activeOwn() || o.destroyedSelf()) return;
    for (auto& sc : o.scripts()) all.emplace_back(&o, sc.get());
    Affine m = parent ? *parent * o.localMatrix() : o.localMatrix();
    float press = o.button() && o.button()->pressed ? 0.9f : 1.0f;
    if (Sprite* s = o.sprite(); s && s->visible && !s->art.empty() && s->tint.a > 0) {
      uint64_t order = uint64_t(uint32_t(s->order) ^ 0x80000000u);  // signed order, sorted as unsigned
      keys.push_back(uint64_t(s->layer) << 62 | order << 30 | pending.size());
      pending.push_back({s, m.scaled(s->size * press), 0});
    }
    if (ParticleEmitter* pe = o.particles()) {
      size_t first = particles.size();
      pe->drawItems(particles);
      uint64_t order = uint64_t(uint32_t(pe->order) ^ 0x80000000u);
      for (size_t i = first; i < particles.size(); ++i) {
        keys.push_back(uint64_t(pe->layer) << 62 | order << 30 | pending.size());
        pending.push_back({nullptr, {}, uint32_t(i)});
      }
    }
    if (UIImage* im = o.uiImage(); im && im->color.a > 0) {
      DrawItem& it = out.ui.emplace_back();
      it.kind = im->art.empty() ? DrawItem::Kind::Panel : DrawItem::Kind::Art;
      it.art = im->art;
      it.xf = m.scaled(im->size * press);
      it.color = im->color;
      it.fill = im->fill;
      it.corner = 0.25f;
    }
    if (UIText* tx = o.uiText(); tx && !tx->text.empty() && tx->color.a > 0) {
      DrawItem& it = out.ui.emplace_back();
      it.kind = DrawItem::Kind::Text;
      it.text = tx->text;
      it.xf = m.scaled({tx->height, tx->height});
      it.color = tx->color;
    }
    for (size_t i = 0; i < o.childCount(); ++i) self(self, *o.child(i), &m);
  };
  for (size_t i = 0; i < roots_.size(); ++i) visit(visit, *roots_[i], nullptr);
  for (size_t i = 0; i < kept_.size(); ++i) visit(visit, *kept_[i], nullptr);
  // Most frames meet the same keys as the last one: keep its order then.
  if (keys != drawKeysMet_) {
    drawKeysMet_ = keys;
    std::sort(keys.begin(), keys.end());
    drawKeysSorted_ = keys;
  }
  const auto& sorted = drawKeysSorted_;
  constexpr uint64_t kIndex = (uint64_t(1) << 30) - 1;
  // Last frame's items are written over: their strings keep their buffers.
  out.world.resize(sorted.size());
  for (size_t i = 0; i < sorted.size(); ++i) {
    const PendingDraw& p = pending[sorted[i] & kIndex];
    DrawItem& it = out.world[i];
    if (!p.sprite) {
      it = std::move(particles[p.particle]);
      continue;
    }
    it.kind = DrawItem::Kind::Art;
    it.art = p.sprite->art;
    it.xf = p.xf;
    it.color = p.sprite->tint;
    it.flipY = p.sprite->flipY;
    it.fill = 1.0f;
    it.text.clear();
    it.corner = 0.0f;
    it.backdrop = p.sprite->backdrop;
  }

  // The overlay pass: scripts draw over the whole screen (the fader advances here).
  for (auto& [o, s] : all)
    if (!o->destroyed() && s->started_ && s->enabled && !o->isRemoved(s)) s->onOverlay();
  out.overlay = std::move(overlayItems_);
  overlayItems_.clear();
  for (ScreenLayer* l : layers_) l->draw(out.ads);
}

void World::addOverlay(DrawItem item) {
  // A see-through overlay would still cost a pass over the whole screen.
  if (item.color.a > 0) overlayItems_.push_back(std::move(item));
}

}  // namespace engine
