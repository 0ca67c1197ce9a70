#pragma once
#include "engine/script_api.h"
#include "game/flow/hint.h"

class LevelScript;

/// The one idle hint of a station: a ghost hand that shows the
/// gesture of the station's current step when the step starts, and again after 6 s
/// without a useful touch, every few seconds until the child acts. A useful touch moves
/// the step on or carries something. Nothing shows while the opening picture card is up,
/// while a pop-up has frozen time or while a finger is down. A step that only waits shows
/// a ticking clock over what it waits for. After a press answered "not yet" the hint shows
/// at once.
class IdleHint : public engine::Script {
 public:
  SPUD_FIELD(engine::GameObject*, level);    ///< the object that holds the station's script
  SPUD_FIELD(engine::GameObject*, hand);     ///< the ghost hand's sprite
  SPUD_OPTIONAL(engine::GameObject*, card);  ///< the opening picture card

  static constexpr float kIdleSeconds = 6.0f;
  static constexpr float kShowSeconds = 2.0f;
  static constexpr float kGapSeconds = 1.5f;

  void start() override;
  void update() override;

  /// A show is under way (the hand is on screen).
  bool showing() const { return cycle_ >= 0; }
  const Hint& hint() const { return hint_; }

 private:
  void begin();
  void hide();
  /// Poses the hand `t` seconds into a show.
  void pose(float t);
  /// The tap version of the gesture, for easy carry.
  void poseTaps(float t, float fade);
  /// The fingertip at `at`, pressed down 0..1, faded in 0..1.
  void place(engine::Vec2 at, float pressed, float fade);
  /// The clock over the waiting object, its hand `t` seconds round.
  void poseWait(float t, float fade);
  /// The hand's art, or the clock's.
  void showClock(bool on);

  LevelScript* station_ = nullptr;
  Hint hint_;
  bool due_ = false;  ///< the step's own show is still owed
  int notYetSeen_ = 0;
  std::string handArt_;
  float cycle_ = -1, sinceUseful_ = 0, sinceShown_ = 0;
  engine::Vec2 size_{1, 1.2f};
};
