#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/flow/task.h"
#include "engine/math/vec.h"

/// An autoplay player's hands: pointer actions queued in world units and fed to the
/// engine one per frame, as a child's finger would make them.
class Hands {
 public:
  void press(engine::Vec2 world);
  void moveTo(engine::Vec2 world);
  void release();
  /// Carries from one point to another: press, `steps` moves in a straight line, release;
  /// in taps-only play a tap on each end.
  void drag(engine::Vec2 from, engine::Vec2 to, int steps = 20);
  /// Carries along a path, `steps[i]` moves on leg i; in taps-only play a tap on each end.
  void dragAlong(const std::vector<engine::Vec2>& points, const std::vector<int>& steps);
  /// One stroke along a path, as dragAlong; in taps-only play a tap on its start.
  void stroke(const std::vector<engine::Vec2>& points, const std::vector<int>& steps);
  /// Press, hold still for `frames` frames, release.
  void hold(engine::Vec2 world, int frames);
  void tap(engine::Vec2 world);
  /// Taps the centre of an object; false when it is missing or hidden.
  bool tapObject(const std::string& path);
  void back();
  /// Taps-only play: no pointer move while pressed, and easy carry on.
  void setTapsOnly(bool on) { tapsOnly_ = on; }
  bool tapsOnly() const { return tapsOnly_; }
  /// Whether a move was asked for while pressed in taps-only play (a player's fault).
  bool movedWhilePressed() const { return movedWhilePressed_; }
  /// Waits until every queued action has been made (and, in taps-only play, until what
  /// they carry has landed).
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
    enum class Kind { Down, Move, Up, Still, BackDown, BackUp } kind;
    engine::Vec2 world;
  };
  std::deque<Action> queue_;
  std::string doing_;
  void path(const std::vector<engine::Vec2>& points, const std::vector<int>& steps);
  engine::Vec2 last_;
  bool tapsOnly_ = false, pressed_ = false, movedWhilePressed_ = false;
};
