#pragma once
#include <cstdint>
#include <vector>

#include "engine/flow/task.h"

namespace engine {

class GameObject;
class Script;

/// Owns every running timed sequence; resumes them once per frame in start order.
class Scheduler {
 public:
  ~Scheduler();
  /// Runs the task to its first wait now; keeps it if it is not finished.
  void start(Task task, GameObject* owner, const Script* script);
  /// The frame step: count down the waits and resume those that are over.
  void resume(double scaledDt, double realDt);
  /// Resumes a routine whose external wait is over, now (a tween that reached its end).
  void wake(const WaitingRoutine& w);
  /// Ends the sequence of a routine whose external wait will never be over (its tween was
  /// killed or its object went): what follows the wait may use what is gone.
  void drop(const WaitingRoutine& w);
  void stopOwner(const GameObject* owner);
  void stopScript(const Script* script);
  void stopAll();
  size_t running() const;
  /// Real seconds until a sequence is next due to resume at `timeScale` (0: next frame,
  /// infinity: none waits on time); a predicate wait is polled, so it is due every frame.
  double nextDue(double timeScale) const;

 private:
  struct Entry {
    Task::Handle h;
    GameObject* owner;
    const Script* script;
    bool dead = false;
  };
  void purge();
  Entry* find(const WaitingRoutine& w);
  std::vector<Entry> entries_;
  int depth_ = 0;
  uint64_t nextSerial_ = 0;
};

}  // namespace engine
