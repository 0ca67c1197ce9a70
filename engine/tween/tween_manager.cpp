/*
 * Animates scene objects through closures: each builder appends a Tween with a begin, an apply and
 * a restart function, and advance picks which of them to call as time runs. Begin reads the start
 * value, so it has to run before the other two. Kill, destruction and a normal end only mark a
 * tween dead; the outermost advance erases the marked ones after its loop. A sequence that awaits
 * a tween leaves its handle there for advance to wake or drop.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/flow/scheduler.h"
#include "engine/scene/game_object.h"
#include "engine/scene/sprite.h"
#include "engine/scene/ui_image.h"
#include "engine/scene/ui_text.h"

namespace engine {

Tween& TweenManager::add(GameObject* target, float seconds) {
  auto t = std::make_unique<Tween>();
  t->target_ = target;
  t->duration_ = seconds;
  tweens_.push_back(std::move(t));
  return *tweens_.back();
}

// A shared helper for tweens that interpolate one value of type V between a start read
// when the tween begins and a fixed end.
template <class V, class Get, class Set>
static void bindLerp(Tween& t, std::function<void()>& begin, std::function<void(float)>& apply,
                     std::function<void()>& restart, V to, Get get, Set set) {
  // Each std::function keeps its own copy of its captures, so the start value is shared on the
  // heap: begin writes it, apply and restart read it.
  auto from = std::make_shared<V>();
  begin = [from, get] { *from = get(); };
  apply = [from, to, set](float k) {
    if constexpr (std::is_same_v<V, Color>) set(Color::lerp(*from, to, k));
    else set(lerp(*from, to, k));
  };
  restart = [from, set] { set(*from); };
  (void)t;
}

#define SPUD_TWEEN(V, obj, to, getter, setter)                                                \
  Tween& t = add(&(obj), seconds);                                                            \
  GameObject* op = &(obj);                                                                    \
  (void)op;                                                                                   \
  bindLerp<V>(                                                                                \
      t, t.begin_, t.apply_, t.restart_, to, [op] { return getter; }, [op](V v) { setter; }); \
  return t

Tween& TweenManager::move(GameObject& o, Vec3 to, float seconds) {
  SPUD_TWEEN(Vec3, o, to, op->position(), op->setPosition(v));
}
Tween& TweenManager::moveLocal(GameObject& o, Vec3 to, float seconds) {
  SPUD_TWEEN(Vec3, o, to, op->localPosition(), op->setLocalPosition(v));
}
Tween& TweenManager::moveX(GameObject& o, float x, float seconds) {
  SPUD_TWEEN(float, o, x, op->position().x, {
    Vec3 p = op->position();
    op->setPosition({v, p.y, p.z});
  });
}
Tween& TweenManager::moveY(GameObject& o, float y, float seconds) {
  SPUD_TWEEN(float, o, y, op->position().y, {
    Vec3 p = op->position();
    op->setPosition({p.x, v, p.z});
  });
}
Tween& TweenManager::scale(GameObject& o, Vec2 to, float seconds) {
  SPUD_TWEEN(Vec3, o, Vec3(to), Vec3(op->localScale()), op->setLocalScale(v.xy()));
}
Tween& TweenManager::scaleY(GameObject& o, float to, float seconds) {
  SPUD_TWEEN(float, o, to, op->localScale().y, op->setLocalScale({op->localScale().x, v}));
}

// The first of sprite, UI image and UI text that exists counts. setColorOf must try them in the
// same order, or a fade would read one colour and write another.
static Color colorOf(const GameObject& o) {
  if (o.sprite()) return o.sprite()->tint;
  if (o.uiImage()) return o.uiImage()->color;
  if (o.uiText()) return o.uiText()->color;
  return {};
}

static void setColorOf(GameObject& o, Color c) {
  if (o.sprite()) o.sprite()->tint = c;
  else if (o.uiImage()) o.uiImage()->color = c;
  else if (o.uiText()) o.uiText()->color = c;
}

Tween& TweenManager::fade(GameObject& o, float alpha, float seconds) {
  SPUD_TWEEN(float, o, alpha, colorOf(*op).a, {
    Color c = colorOf(*op);
    c.a = v;
    setColorOf(*op, c);
  });
}
Tween& TweenManager::color(GameObject& o, Color to, float seconds) {
  SPUD_TWEEN(Color, o, to, colorOf(*op), setColorOf(*op, v));
}
#undef SPUD_TWEEN

Tween& TweenManager::turnBy(GameObject& o, float degrees, float seconds) {
  Tween& t = add(&o, seconds);
  GameObject* op = &o;
  // Add the increments, so that other turns made meanwhile are kept.
  auto done = std::make_shared<float>(0.0f);
  t.begin_ = [done] { *done = 0; };
  // With 90 degrees, k = 0.25 turns by 22.5; k = 0.5 then wants 45 and adds the missing 22.5. An
  // ease that falls back gives a step the other way.
  t.apply_ = [op, degrees, done](float k) {
    float want = degrees * k;
    op->turnBy(want - *done);
    *done = want;
  };
  t.restart_ = [op, done] {
    op->turnBy(-*done);
    *done = 0;
  };
  return t;
}

Tween& TweenManager::value(GameObject* owner, float from, float to, float seconds, std::function<void(float)> set) {
  Tween& t = add(owner, seconds);
  // Advance calls begin and apply without a check, and an empty std::function throws when called,
  // so functions that do nothing are set.
  t.begin_ = [] {};
  t.apply_ = [from, to, set](float k) { set(lerp(from, to, k)); };
  t.restart_ = [from, set = std::move(set)] { set(from); };
  return t;
}

Tween& TweenManager::delayedCall(GameObject* owner, float seconds, std::function<void()> fn) {
  // A duration of 0 makes the first step after the delay also the last, so fn runs in the frame
  // the delay ends.
  Tween& t = add(owner, 0);
  t.delay_ = seconds;
  t.begin_ = [] {};
  t.apply_ = [](float) {};
  t.restart_ = [] {};
  t.complete_ = std::move(fn);
  return t;
}

void Tween::Awaiter::await_suspend(Task::Handle h) const noexcept {
  auto& p = h.promise();
  p.kind = Task::WaitKind::External;
  p.suspendedFrame = Time::frameCount();
  tween->waiter_ = {p.root->scheduler, p.root->serial, h};
}

void TweenManager::kill(const GameObject& o) {
  for (auto& t : tweens_)
    if (t->target_ == &o) t->dead_ = true;
}
void TweenManager::pause(const GameObject& o) {
  for (auto& t : tweens_)
    if (t->target_ == &o) t->paused_ = true;
}
void TweenManager::play(const GameObject& o) {
  for (auto& t : tweens_)
    if (t->target_ == &o) t->paused_ = false;
}
bool TweenManager::isTweening(const GameObject& o) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) { return t->target_ == &o && !t->dead_; });
}
void TweenManager::killUnowned() {
  for (auto& t : tweens_)
    if (!t->target_) t->dead_ = true;
}
void TweenManager::killAll() {
  for (auto& t : tweens_) t->dead_ = true;
}
size_t TweenManager::running() const {
  return size_t(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->dead_; }));
}

double TweenManager::nextDue(float timeScale) const {
  double due = std::numeric_limits<double>::infinity();
  if (timeScale <= 0) return due;
  for (const auto& t : tweens_) {
    if (t->dead_ || t->paused_) continue;
    // A tween with a delay of 2 s that has waited 0.5 s needs 1.5 s more of scaled time, which at
    // a timeScale of 0.5 is 3 real seconds.
    double wait = t->started_ ? 0.0 : std::max(0.0, double(t->delay_) - t->elapsed_);
    due = std::min(due, wait / double(timeScale));
  }
  return due;
}

void TweenManager::advance(float scaledDt) {
  ++depth_;
  size_t n = tweens_.size();  // tweens made by completion calls start next frame
  for (size_t i = 0; i < n; ++i) {
    Tween* t = tweens_[i].get();
    if (t->dead_ || t->paused_) continue;
    if (t->target_ && t->target_->destroyed()) {  // destroyed this frame: ends silently now
      t->dead_ = true;
      continue;
    }
    t->elapsed_ += scaledDt;
    // The same tolerance as the sequences' waits, so both end in the same frame.
    constexpr double kEps = 1e-6;
    if (t->elapsed_ < t->delay_ - kEps) continue;
    if (!t->started_) {
      t->started_ = true;
      t->begin_();
    }
    double run = t->elapsed_ - t->delay_;
    float k = t->duration_ > 0 && run < t->duration_ - kEps ? float(run / t->duration_) : 1.0f;
    t->apply_(applyEase(t->ease_, k));
    // Tests the plain progress, not the eased one, so an ease that passes 1 early does not end the
    // tween.
    if (k < 1.0f) continue;
    if (t->loops_ < 0 || t->loops_ > 1) {
      // loops_ counts the runs left: 3 goes to 2, then to 1, and the third run ends below. A
      // negative count is never lowered, so it repeats without end.
      if (t->loops_ > 1) --t->loops_;
      t->restart_();
      // Time past the end carries into the next run: delay 1, duration 2 and elapsed 3.5 give 1 +
      // 0.5 = 1.5. The delay is not waited again.
      t->elapsed_ =
          t->delay_ + (t->duration_ > 0 ? std::fmod(std::max(0.0, run - t->duration_), double(t->duration_)) : 0);
      continue;
    }
    t->dead_ = true;
    if (t->complete_) {
      auto fn = std::move(t->complete_);
      fn();
    }
    if (t->waiter_.scheduler) {
      // Emptied before waking, or the cleanup below would drop the sequence that was just woken.
      WaitingRoutine w = std::exchange(t->waiter_, {});
      w.scheduler->wake(w);
    }
  }
  --depth_;
  // An advance called from a callback must not erase, as the outer loop still goes by index over
  // the same vector.
  if (depth_ > 0) return;
  // A waiter still set on a dead tween means that it was killed or its object destroyed, so the
  // sequence is dropped instead of woken.
  for (auto& t : tweens_)
    if (t->dead_ && t->waiter_.scheduler) t->waiter_.scheduler->drop(t->waiter_);
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->dead_; }), tweens_.end());
}

}  // namespace engine
