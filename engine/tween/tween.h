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
    /// The awaiter protocol: a tween already over does not suspend; else the tween keeps
    /// the waiting routine, to wake or drop it as it ends.
    bool await_ready() const noexcept { return tween->dead_; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() noexcept { return {this}; }

  /// The curve of its progress (QuadOut unless told). Like the settings below, set as the
  /// tween is made, and returns the tween for the next.
  Tween& ease(Ease e) {
    ease_ = e;
    return *this;
  }
  /// Seconds of scaled time before it begins and takes its start value (0 unless told).
  Tween& delay(float seconds) {
    delay_ = seconds;
    return *this;
  }
  /// Number of plays (1 unless told), each from the start value; -1 plays without end: it
  /// never completes, and a sequence awaiting it never goes on (it ends at the kill).
  Tween& loops(int n) {
    loops_ = n;
    return *this;
  }
  /// Called once, in the frame the last play ends; never for a killed tween.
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
