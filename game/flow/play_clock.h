#pragma once
#include "engine/script_api.h"

/// The grown-ups' play-time limit. It counts the real time the game runs while a limit is
/// set (never the device's clock, which a child may turn back), warns with a small clock
/// five minutes before, and says when the limit is reached; the loading screen between
/// stations then holds the game for a rest (RestScreen) until a grown-up passes the gate
/// or the device's clock shows a later day than any it has shown before.
/// One lives for the whole run on a kept object of its own (ensure()).
class PlayClock : public engine::Script {
 public:
  static inline PlayClock* instance = nullptr;
  /// The limits a grown-up can choose, in minutes; 0 is none.
  static constexpr int kLimits[] = {0, 10, 20, 30, 45};
  static constexpr float kWarnBefore = 5 * 60.0f;
  static constexpr float kWarnShown = 8.0f;
  static constexpr float kSaveEvery = 10.0f;

  /// Makes the run's clock if there is none yet (the game calls it as every scene opens).
  static void ensure(engine::World& world);

  void init() override;
  void update() override;
  void onDestroy() override;

  /// Seconds played today while a limit was set, with what is not yet stored.
  static double played();
  /// A limit is set and today's play has reached it.
  static bool breakDue();
  static bool onBreak();
  /// The rest begins: stored at once, so that a new start rests too.
  static void beginBreak();
  /// A grown-up passed the gate: the rest ends and today's time starts again.
  static void lift();
  /// The limit after `minutes` in kLimits (off after the longest).
  static int nextLimit(int minutes);
  /// Looks at the device's clock: a day later than any it has shown starts a new day's
  /// time and ends a rest; an earlier one (a clock turned back) changes nothing.
  static void rollDay();
  bool warning() const { return warn_->activeOwn(); }

 private:
  static void save();
  engine::GameObject* warn_ = nullptr;
  float sinceSave_ = 0, warnLeft_ = 0;
  bool warned_ = false;
  static inline double pending_ = 0;
};
