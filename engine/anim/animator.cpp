#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/script.h"
#include "engine/scene/sprite.h"
#include "engine/scene/world.h"

namespace engine {

void Animator::addState(const std::string& name, std::shared_ptr<const AnimClip> clip) {
  for (auto& s : states_)
    if (s.name == name) {
      s.clip = std::move(clip);
      return;
    }
  states_.push_back({name, std::move(clip)});
  if (current_ < 0) current_ = 0;
}

bool Animator::hasState(const std::string& name) const {
  return std::any_of(states_.begin(), states_.end(), [&](const State& s) { return s.name == name; });
}

const std::string& Animator::state() const {
  static const std::string none;
  return current_ < 0 ? none : states_[size_t(current_)].name;
}

void Animator::play(const std::string& name) {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name != name) continue;
    if (int(i) == current_ && !finished_) return;
    current_ = int(i);
    time_ = 0;
    fresh_ = true;
    finished_ = false;
    return;
  }
  Log::warn("animator on \"" + gameObject().path() + "\" has no state \"" + name + "\"");
}

void Animator::advance(float dt, std::vector<std::string>& calls) {
  if (current_ < 0 || finished_) return;
  const AnimClip& c = *states_[size_t(current_)].clip;
  float from = time_, to = time_ + std::max(0.0f, dt * speed);
  // Events in (from, to]; the first frame of a state also takes those at its very start.
  auto pass = [&](float a, float b, bool withA) {
    for (auto& e : c.events)
      if ((withA ? e.time >= a : e.time > a) && e.time <= b) calls.push_back(e.call);
  };
  if (c.loop) {
    pass(from, std::min(to, c.length), fresh_);
    for (int laps = 0; to >= c.length; ++laps) {
      to -= c.length;
      if (laps == 100) to = std::fmod(to, c.length);  // a huge step: skip its events
      else pass(0, std::min(to, c.length), true);
    }
  } else {
    to = std::min(to, c.length);
    pass(from, to, fresh_);
    finished_ = to >= c.length;
  }
  fresh_ = false;
  time_ = to;
  pose(c, to);
}

void Animator::pose(const AnimClip& c, float t) {
  GameObject& o = gameObject();
  // A channel that this state does not animate still drops what an earlier state added.
  if (!c.rotation.empty() || addedTurn_ != 0) {
    float turn = c.rotationAt(t);
    o.setLocalRotation(o.localRotation() - addedTurn_ + turn);
    addedTurn_ = turn;
  }
  if (!c.offset.empty() || !(addedOffset_ == Vec2{0, 0})) {
    Vec2 off = c.offsetAt(t);
    Vec3 p = o.localPosition();
    o.setLocalPosition({p.x - addedOffset_.x + off.x, p.y - addedOffset_.y + off.y, p.z});
    addedOffset_ = off;
  }
  if (!c.scale.empty() || !(factor_ == Vec2{1, 1})) {
    // Scale is a factor on the pose: recover the pose unless nobody else changed it since
    // (a factor of 0, as a growth starts, cannot be divided out).
    Vec2 now = o.localScale(), f = c.scaleAt(t);
    if (!wroteScale_ || !(now == writtenScale_))
      baseScale_ = {factor_.x != 0 ? now.x / factor_.x : now.x, factor_.y != 0 ? now.y / factor_.y : now.y};
    writtenScale_ = {baseScale_.x * f.x, baseScale_.y * f.y};
    o.setLocalScale(writtenScale_);
    wroteScale_ = true;
    factor_ = f;
  }
  Sprite* s = o.sprite();
  if (!s) return;
  if (!c.tint.empty()) {
    Color k = c.tintAt(t);
    s->tint = {k.r, k.g, k.b, s->tint.a};
  }
  if (!c.alpha.empty()) s->tint.a = c.alphaAt(t);
  if (!c.sprite.empty()) {
    const std::string& art = c.spriteAt(t);
    if (art != s->art) {
      // A sprite drawn at its art's own size keeps doing so; a size set by the scene stays.
      if (s->art.empty() || s->size == Assets::artSize(s->art)) s->size = Assets::artSize(art);
      s->art = art;
    }
  }
}

void Animator::raise(const std::string& call) {
  GameObject& o = gameObject();
  std::vector<Script*> list;
  for (auto& s : o.scripts()) list.push_back(s.get());
  bool heard = false;
  for (Script* s : list)
    if (!o.destroyed() && !o.isRemoved(s) && s->initialised_ && s->hasOperation(call)) {
      s->invoke(call);
      heard = true;
    }
  if (heard || std::find(unheard_.begin(), unheard_.end(), call) != unheard_.end()) return;
  unheard_.push_back(call);
  Log::warn("animation event \"" + call + "\" on \"" + o.path() + "\" has no script with that operation");
}

void advanceAnimations(World& world, float dt) {
  if (dt <= 0 || Animator::live() == 0) return;
  std::vector<std::pair<Animator*, std::string>> raised;
  std::vector<std::string> calls;
  world.forEachActiveObject([&](GameObject& o) {
    Animator* a = o.animator();
    if (!a || !a->enabled) return;
    calls.clear();
    a->advance(dt, calls);
    for (auto& c : calls) raised.emplace_back(a, c);
  });
  // Raised after every animator has moved, so an operation may change any of them safely.
  for (auto& [a, call] : raised) a->raise(call);
}

}  // namespace engine
