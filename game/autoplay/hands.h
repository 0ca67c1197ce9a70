#pragma once
#include <deque>
#include <functional>
#include <string>

#include "engine/flow/task.h"
#include "engine/math/vec.h"

/// An autoplay player's hands: pointer actions queued in world units and fed to the
/// engine one per frame, as a child's finger would make them.
class Hands {
 public:
  void press(engine::Vec2 world);
  void moveTo(engine::Vec2 world);
  void release();
  /// Press, `steps` moves in a straight line, release.
  void drag(engine::Vec2 from, engine::Vec2 to, int steps = 20);
  void tap(engine::Vec2 world);
  /// Taps the centre of an object; false when it is missing or hidden.
  bool tapObject(const std::string& path);
  void back();
  /// Waits until every queued action has been made.
  engine::WaitAwaiter idle();
  /// What the player is waiting for, for the stuck report.
  void doing(std::string what) { doing_ = std::move(what); }
  const std::string& doing() const { return doing_; }

  /// The driver's side: hand the next action to the engine.
  void feed();
  bool busy() const { return !queue_.empty(); }
  void clear() { queue_.clear(); }

 private:
  struct Action {
    enum class Kind { Down, Move, Up, BackDown, BackUp } kind;
    engine::Vec2 world;
  };
  std::deque<Action> queue_;
  std::string doing_;
  engine::Vec2 last_;
};
