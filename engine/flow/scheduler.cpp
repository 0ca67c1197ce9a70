/*
 * Keeps a list of running coroutines and moves each one on when its wait is over. A wait awaiter
 * records the kind and length of the wait in the routine's promise; resume() reads that once a
 * frame, while wake() and drop() serve waits that something other than the clock ends. A routine
 * may start or stop others while it runs, so stopping one only marks its entry dead, and purge()
 * frees the frames once nothing runs.
 */
#include "engine/flow/scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/core/time.h"
#include "engine/scene/game_object.h"

namespace engine {

void WaitAwaiter::await_suspend(Task::Handle h) noexcept {
  auto& p = h.promise();
  p.kind = kind;
  p.remaining = seconds;
  p.until = std::move(pred);
  // Marks the frame the wait began in, so resume() leaves the routine alone until a later one.
  p.suspendedFrame = Time::frameCount();
}

Scheduler::~Scheduler() {
  for (auto& e : entries_)
    if (e.h) Task::destroy(e.h);
}

void Scheduler::start(Task task, GameObject* owner, const Script* script) {
  Task::Handle h = task.release();
  if (!h) return;
  // Set before the first resume, because the task may already reach a wait that needs them during
  // it.
  h.promise().scheduler = this;
  h.promise().serial = ++nextSerial_;
  ++depth_;
  h.resume();
  --depth_;
  if (h.done()) {
    Task::destroy(h);
    return;
  }
  entries_.push_back({h, owner, script});
}

void Scheduler::resume(double scaledDt, double realDt) {
  ++depth_;
  long frame = Time::frameCount();
  // Index loop: sequences started while we walk are appended and wait for the next frame.
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    if (entries_[i].dead) continue;
    // Destroyed this frame: it ends now, before the world frees the object at the frame's end.
    if (entries_[i].owner && entries_[i].owner->destroyed()) {
      entries_[i].dead = true;
      continue;
    }
    Task::Handle root = entries_[i].h;
    Task::Handle h = root.promise().waiting();
    auto& p = h.promise();
    if (p.suspendedFrame == frame) continue;  // the frame it began waiting in does not count
    bool ready = false;
    switch (p.kind) {
      case Task::WaitKind::Scaled:
        p.remaining -= scaledDt;
        // The margin absorbs rounding from repeated subtraction, so a tiny leftover does not cost
        // another frame.
        ready = p.remaining <= 1e-6;
        break;
      case Task::WaitKind::Realtime:
        p.remaining -= realDt;
        ready = p.remaining <= 1e-6;
        break;
      case Task::WaitKind::Until: ready = !p.until || p.until(); break;
      case Task::WaitKind::External: break;
      default: ready = true;
    }
    if (!ready) continue;
    Task::resume(h);
    // Asks the root, not h: an awaited routine that ended has been freed by its caller's
    // await_resume().
    if (root.done()) entries_[i].dead = true;
  }
  --depth_;
  purge();
}

// Matches by serial and only compares w.handle, without following it, so a routine that is already
// gone gives null even if its memory was reused.
Scheduler::Entry* Scheduler::find(const WaitingRoutine& w) {
  for (auto& e : entries_)
    if (!e.dead && e.h.promise().serial == w.serial) return e.h.promise().waiting() == w.handle ? &e : nullptr;
  return nullptr;
}

void Scheduler::wake(const WaitingRoutine& w) {
  Entry* e = find(w);
  if (!e) return;
  if (e->owner && e->owner->destroyed()) {
    e->dead = true;
    return;
  }
  size_t i = size_t(e - entries_.data());  // resuming may start sequences and move the list
  ++depth_;
  Task::resume(w.handle);
  --depth_;
  if (entries_[i].h.done()) entries_[i].dead = true;
  purge();
}

void Scheduler::drop(const WaitingRoutine& w) {
  // Ends the whole sequence from its root, not just the awaited routine that was waiting.
  if (Entry* e = find(w)) e->dead = true;
  purge();
}

void Scheduler::stopOwner(const GameObject* owner) {
  for (auto& e : entries_)
    if (e.owner == owner) e.dead = true;
  purge();
}

void Scheduler::stopScript(const Script* script) {
  for (auto& e : entries_)
    if (e.script == script) e.dead = true;
  purge();
}

void Scheduler::stopAll() {
  for (auto& e : entries_) e.dead = true;
  purge();
}

size_t Scheduler::running() const {
  return size_t(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

double Scheduler::nextDue(double timeScale) const {
  double due = std::numeric_limits<double>::infinity();
  for (const Entry& e : entries_) {
    if (e.dead) continue;
    const auto& p = e.h.promise().waiting().promise();
    switch (p.kind) {
      case Task::WaitKind::Scaled:
        // With 1.5 s remaining at time scale 0.5 this gives 3 real seconds; at scale 0 the wait
        // stands still and adds nothing.
        if (timeScale > 0) due = std::min(due, std::max(0.0, p.remaining) / timeScale);
        break;
      case Task::WaitKind::Realtime: due = std::min(due, std::max(0.0, p.remaining)); break;
      case Task::WaitKind::External: break;  // the tween it waits on answers for it
      default: return 0;
    }
  }
  return due;
}

// A coroutine may stop itself (or others) while it runs: only free frames once nothing runs.
void Scheduler::purge() {
  if (depth_ > 0) return;
  for (auto& e : entries_)
    if (e.dead && e.h) {
      Task::destroy(e.h);
      e.h = {};
    }
  // remove_if keeps the order of the rest, so sequences go on resuming in start order.
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                 entries_.end());
}

}  // namespace engine
