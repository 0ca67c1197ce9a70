#pragma once
#include <cstdint>
#include <vector>

#include "engine/flow/task.h"

namespace engine {

class GameObject;
class Script;

/// Owns every running timed sequence; resumes them once per frame in start order. Every
/// call may come from inside a sequence, the one it stops too: a stopped sequence never
/// runs again, and its frame is freed once no sequence is running.
class Scheduler {
 public:
  /// Frees every sequence still waiting, without running any further.
  ~Scheduler();
  /// Runs the task to its first wait now; keeps it if it is not finished (an empty task is
  /// ignored). `owner` and `script` (either may be null) are what stopOwner and stopScript
  /// end it by; a sequence whose owner is destroyed ends before its next step.
  void start(Task task, GameObject* owner, const Script* script);
  /// The frame step, once per frame with the frame's scaled and real seconds: counts down
  /// the waits and resumes those that are over. A wait begun in this frame waits at least
  /// until the next; a sequence started meanwhile first waits for the next frame.
  void resume(double scaledDt, double realDt);
  /// Resumes a routine whose external wait is over, now (a tween that reached its end).
  void wake(const WaitingRoutine& w);
  /// Ends the sequence of a routine whose external wait will never be over (its tween was
  /// killed or its object went): what follows the wait may use what is gone.
  void drop(const WaitingRoutine& w);
  /// Ends every sequence started for this object, not those of its children; null ends
  /// those started for no object (a scene closing ends its own so).
  void stopOwner(const GameObject* owner);
  /// Ends every sequence started for this script.
  void stopScript(const Script* script);
  /// Ends every sequence (the world going).
  void stopAll();
  /// How many sequences are waiting now (0 when none).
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
