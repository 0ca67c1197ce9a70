#pragma once
#include <optional>
#include <vector>

#include "engine/math/vec.h"
#include "game/flow/run_static.h"

namespace engine {
class GameObject;
}
class LevelScript;

/// Easy carry, for children who cannot yet hold a finger down and drag: tap an object to
/// pick it up (it lifts and looks held), tap where it goes and it glides there and lands as
/// if dropped, the part its step's hint names (a shovel's blade) where the finger was; a
/// tap anywhere else puts it back the station's own way. A tap on a part to
/// stroke plays one whole stroke. It makes the same press, move and release calls a
/// finger would, so the stations' play stays as it is; a real drag still works.
class EasyCarry {
 public:
  /// Whether easy carry is on: the parents' corner switch, or a run that forces it on.
  static bool on();
  /// For the taps-only autoplay: easy carry on whatever is stored.
  static void force(bool on) { forced_ = on; }
  /// True while some station holds, glides or strokes for a tap.
  static bool busy() { return busyCount_ > 0; }

  EasyCarry() = default;
  EasyCarry(const EasyCarry&) = delete;
  EasyCarry& operator=(const EasyCarry&) = delete;
  ~EasyCarry() { setPhase(Phase::Idle); }

  /// Turns this frame's pointer into the station's touch calls.
  void update(LevelScript& station);
  /// Whether this object is held, gliding or stroked for a tap (so held with the finger up).
  bool holds(const engine::GameObject* o) const { return o && o == item_ && phase_ != Phase::Idle; }
  /// While set, the pointer the station reads (a held spot, a glide's end, a stroke).
  const std::optional<engine::Vec2>& pointer() const { return pointer_; }

 private:
  enum class Phase { Idle, Pressed, Dragging, Held, Gliding, Stroking, WaitRelease };
  void setPhase(Phase p);
  void begin(LevelScript& s, engine::Vec2 at);
  void hold(bool on);
  void glide(LevelScript& s);
  void stroke(LevelScript& s);
  /// The station calls, with the pointer put at `at` for them.
  void moveAt(LevelScript& s, engine::Vec2 at);
  void endAt(LevelScript& s, engine::Vec2 at);
  void finish();

  SPUD_RUN_STATIC(bool, forced_, false);
  // How many live carries are not idle: each one takes itself off as it ends, so no run
  // inherits any.
  static inline int busyCount_ = 0;

  Phase phase_ = Phase::Idle;
  std::optional<engine::Vec2> pointer_;
  engine::GameObject* item_ = nullptr;
  /// The part of the item that lands where the child taps (the step's hint says which).
  engine::GameObject* lands_ = nullptr;
  engine::Vec2 pressAt_, holdAt_, from_, to_;
  engine::Vec2 heldScale_;
  std::vector<engine::Vec2> path_;
  float t_ = 0, duration_ = 0;
};
