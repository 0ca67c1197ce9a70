#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/flow/coro.h"

namespace engine {

class Scheduler;

/// A timed sequence: a coroutine that waits with `co_await wait(s)`, `waitRealtime(s)`,
/// `nextFrame()`, `until(pred)`, a tween (`co_await tweens.move(...)`) or another Task (a
/// routine of its own, run to its end). Hand it to Script::startSequence, which runs it to
/// its first wait at once and then resumes it when its wait is over.
class Task {
 public:
  /// External: resumed by what it waits on (a tween), not by the clock.
  enum class WaitKind { None, Scaled, Realtime, Frame, Until, External };
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct promise_type {
    WaitKind kind = WaitKind::None;
    double remaining = 0;
    long suspendedFrame = -1;
    std::function<bool()> until;
    // A routine awaited by another runs inside the outermost one, whose promise keeps the
    // innermost routine now waiting (null: itself) and the scheduler that runs it.
    promise_type* root = this;
    Handle parent, leaf;
    Scheduler* scheduler = nullptr;
    uint64_t serial = 0;

    /// The coroutine protocol, called by the compiler: a Task starts suspended, for the
    /// scheduler to run, and stays suspended at its end, for its owner to free.
    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    /// The routine of this sequence that is waiting now: the innermost awaited, else this.
    Handle waiting() { return leaf ? leaf : Handle::from_promise(*this); }
  };

  /// Awaits a routine: runs it at once, resumes the caller when it ends. No symmetric
  /// transfer: WebAssembly without tail calls cannot do it, so the one who resumed the
  /// routine resumes its caller (resume()).
  struct RoutineAwaiter {
    Handle child;
    /// The awaiter protocol: an empty routine is over at once; the caller resumes at once
    /// when the routine ends without waiting; the routine is freed as the caller goes on.
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle caller) noexcept {
      auto& c = child.promise();
      c.parent = caller;
      c.root = caller.promise().root;
      c.root->leaf = child;
      Handle ran = child;
      ran.resume();
      if (!ran.done()) return true;
      c.root->leaf = c.root == &caller.promise() ? Handle{} : caller;
      return false;
    }
    void await_resume() noexcept {
      if (child) child.destroy();
    }
  };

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
  /// Hands the coroutine over to the caller, who frees it from now on; empty afterwards.
  Handle release() { return std::exchange(h_, {}); }
  /// The awaiter holds only a handle: GCC 12 may destroy a co_await temporary twice, and a
  /// released Task has nothing left to free.
  RoutineAwaiter operator co_await() && noexcept { return {release()}; }

  /// Resumes a waiting routine, and each caller in turn whose routine has ended.
  static void resume(Handle h);
  /// Frees an outermost routine and every routine it is waiting in.
  static void destroy(Handle root);

 private:
  void reset() {
    if (h_) destroy(h_);
    h_ = {};
  }
  Handle h_;
};

inline void Task::resume(Handle h) {
  h.resume();
  while (h.done() && h.promise().parent) {
    Handle up = h.promise().parent;
    auto* root = h.promise().root;
    root->leaf = root == &up.promise() ? Handle{} : up;
    up.resume();  // its await_resume frees h
    h = up;
  }
}

inline void Task::destroy(Handle root) {
  Handle h = root.promise().leaf;
  while (h && h != root) {
    Handle up = h.promise().parent;
    h.destroy();
    h = up;
  }
  root.destroy();
}

/// Awaits a number of seconds of scaled, real or frame time (see wait() and friends).
struct WaitAwaiter {
  Task::WaitKind kind;
  double seconds;
  std::function<bool()> pred;
  /// The awaiter protocol: always suspends, marking the wait on the routine's promise for
  /// the scheduler to count down.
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

/// Where a waiting routine can be found again without touching it: the routine may be gone
/// by the time its wait ends.
struct WaitingRoutine {
  Scheduler* scheduler = nullptr;
  uint64_t serial = 0;
  Task::Handle handle;
};

}  // namespace engine
