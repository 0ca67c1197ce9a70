#pragma once
#include <functional>

#include "engine/flow/task.h"
#include "engine/tween/ease.h"

namespace engine {

class GameObject;

/// One running tween. Builders in TweenManager return it so settings can be chained, and a
/// sequence may await it: `co_await tweens.move(obj, to, 1).ease(Ease::SineInOut);` goes on
/// in the frame the tween ends, where a completion call would run; when the tween is killed
/// or its object goes, the awaiting sequence ends there, as a completion call never comes.
/// A tween already over when awaited (ended or killed earlier in this frame) lets it go on.
class Tween {
 public:
  Tween() = default;
  // An awaiting sequence is recorded in the tween itself: a copy would never end.
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  /// GCC 12 copies an awaited glvalue, so a tween is awaited through a pointer to it.
  struct Awaiter {
    Tween* tween;
    bool await_ready() const noexcept { return tween->dead_; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() noexcept { return {this}; }

  Tween& ease(Ease e) {
    ease_ = e;
    return *this;
  }
  Tween& delay(float seconds) {
    delay_ = seconds;
    return *this;
  }
  /// Number of plays; -1 restarts from the start value without end.
  Tween& loops(int n) {
    loops_ = n;
    return *this;
  }
  Tween& onComplete(std::function<void()> fn) {
    complete_ = std::move(fn);
    return *this;
  }

 private:
  friend class TweenManager;
  GameObject* target_ = nullptr;
  float duration_ = 0, delay_ = 0;
  double elapsed_ = 0;  // summed over many frames: float would end a tween a frame late
  Ease ease_ = Ease::QuadOut;
  int loops_ = 1;
  bool started_ = false, paused_ = false, dead_ = false;
  std::function<void()> begin_;       // captures the start value
  std::function<void(float)> apply_;  // eased progress 0..1
  std::function<void()> restart_;     // back to the start value for a looped restart
  std::function<void()> complete_;
  WaitingRoutine waiter_;
};

}  // namespace engine
