#pragma once
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/flow/coro.h"

namespace engine {

/// A timed sequence: a coroutine that waits with `co_await wait(s)`, `waitRealtime(s)`,
/// `nextFrame()` or `until(pred)`. Hand it to Script::startSequence, which runs it to its
/// first wait at once and then resumes it once per frame when its wait is over.
class Task {
 public:
  enum class WaitKind { None, Scaled, Realtime, Frame, Until };
  struct promise_type {
    WaitKind kind = WaitKind::None;
    double remaining = 0;
    long suspendedFrame = -1;
    std::function<bool()> until;
    Task get_return_object() { return Task(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Task() { reset(); }
  Handle release() { return std::exchange(h_, {}); }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

/// Awaits a number of seconds of scaled, real or frame time (see wait() and friends).
struct WaitAwaiter {
  Task::WaitKind kind;
  double seconds;
  std::function<bool()> pred;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) noexcept;
  void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled game time (frozen while the time scale is 0).
inline WaitAwaiter wait(double seconds) { return {Task::WaitKind::Scaled, seconds, {}}; }
/// Waits `seconds` of real time, whatever the time scale.
inline WaitAwaiter waitRealtime(double seconds) { return {Task::WaitKind::Realtime, seconds, {}}; }
/// Resumes in the next frame.
inline WaitAwaiter nextFrame() { return {Task::WaitKind::Frame, 0, {}}; }
/// Resumes in the first later frame in which pred() holds. GCC 12 may destroy a temporary
/// of a co_await expression twice, so the predicate may capture only what needs no
/// destructor (pointers, references, numbers).
template <class F>
WaitAwaiter until(F pred) {
  static_assert(std::is_trivially_destructible_v<F>, "capture pointers or references, not owners");
  return {Task::WaitKind::Until, 0, std::function<bool()>(std::move(pred))};
}

}  // namespace engine
