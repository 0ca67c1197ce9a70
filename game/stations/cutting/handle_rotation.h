#pragma once
#include "engine/script_api.h"
#include "game/flow/run_static.h"

/// The cutter's crank: follows the pointer around its pivot, counter-clockwise only (under
/// easy carry a finger held on it turns it steadily), and every twentieth frame of turning
/// asks the cutting station for one more chips piece. Turned the other way it stays put,
/// and its arrow bounces with a little "other way" swoop.
class handleRotation : public engine::Script {
 public:
  engine::Event ActionDownEvent;
  engine::Event ActionMoveEvent;
  engine::Event ActionUpEvent;

  SPUD_OPTIONAL(float, rotationSpeed, 1.0f);
  SPUD_OPTIONAL(engine::GameObject*, indicator);
  SPUD_OPTIONAL(engine::GameObject*, ArrowIndicator);
  SPUD_OPTIONAL(engine::SoundClip, gearSound);

  /// Turning frames since the last chips piece; shared and kept across scenes.
  SPUD_RUN_STATIC(int, count, 0);

  handleRotation() {
    operation("resetcount", [] { resetcount(); });
  }
  static void resetcount() { count = 0; }

  void start() override;
  void onPointerDown() override;
  void onPointerDrag() override;
  void onPointerUp() override;

 private:
  /// The pointer's angle about the pivot, in degrees.
  float pointerAngle() const;
  /// The middle of the knob, where a finger turns the crank.
  engine::Vec2 knob() const;
  /// A finger that has gone this far clockwise is answered; then again half a turn later.
  static constexpr float kWrongWayDegrees = 40.0f;
  void answerWrongWay();
  engine::Task bounceArrow(engine::GameObject* arrow);
  bool gearsLooping_ = false;  ///< the gears' loop started with this grab's first turn
  float baseAngle = 0;
  float lastAngle_ = 0, wrongWay_ = 0;
  engine::Vec2 hintOffset;  ///< the hint's place from the knob
};
