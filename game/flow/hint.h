#pragma once
#include <optional>
#include <vector>

#include "engine/math/vec.h"

namespace engine {
class GameObject;
}

/// What a station's current step asks of the child, as the idle hint shows it: the
/// gesture, the object the finger goes to first, and where it goes. The gesture is data,
/// so a setting that carries by taps can show a Drag as a tap on the object and then one
/// on the target without the stations knowing.
struct Hint {
  enum class Gesture { None, Tap, Drag, Turn, Wait };
  Gesture gesture = Gesture::None;
  engine::GameObject* object = nullptr;  ///< touched first, at its collider's centre
  engine::GameObject* target = nullptr;  ///< Drag: where it is dropped; Turn: the pivot
  engine::GameObject* lands = nullptr;   ///< Drag: the child of the object tested against the target
  float turns = 1;                       ///< Turn: whole turns, positive counter-clockwise
  std::optional<float> liftTo{};         ///< Drag: the height the finger first rises to (out of a tank)
  engine::Vec2 by{0, 0};                 ///< Drag without a target: how far the finger moves

  static Hint tap(engine::GameObject* button) { return {.gesture = Gesture::Tap, .object = button}; }
  /// A drag that brings `lands` (the object itself by default) onto the target; the object
  /// follows the finger upright, as the stations carry it.
  static Hint drag(engine::GameObject* item, engine::GameObject* target, engine::GameObject* lands = nullptr) {
    return {.gesture = Gesture::Drag, .object = item, .target = target, .lands = lands};
  }
  /// A stroke of the object by a fixed distance (a peeler pulled down).
  static Hint stroke(engine::GameObject* item, engine::Vec2 by) {
    return {.gesture = Gesture::Drag, .object = item, .by = by};
  }
  static Hint turn(engine::GameObject* knob, engine::GameObject* pivot, float turns) {
    return {.gesture = Gesture::Turn, .object = knob, .target = pivot, .turns = turns};
  }
  /// Nothing to do but wait for the object to be ready: a ticking clock over it.
  static Hint wait(engine::GameObject* item) { return {.gesture = Gesture::Wait, .object = item}; }

  /// Whether there is anything to show (a step without a hint is a station at work).
  bool shown() const;
  /// The same step: the same gesture on the same objects.
  bool operator==(const Hint& o) const { return gesture == o.gesture && object == o.object && target == o.target; }
  /// Where the finger goes down, in world units.
  engine::Vec2 start() const;
  /// Where a drag lifts off, or the pivot of a turn.
  engine::Vec2 end() const;
  /// The points a drag passes through, from start to end.
  std::vector<engine::Vec2> path() const;

  /// Where a finger touches an object: its collider's centre, or its position.
  static engine::Vec2 centreOf(const engine::GameObject& o);
};
