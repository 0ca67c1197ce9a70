#pragma once
#include "game/flow/level_script.h"

class ReSpawnPotatoes;

/// The claw machine: potatoes ride past under a fixed claw; the player switches the
/// machine on and presses the claw button whenever a rotten potato is under the jaws.
class MiniGameScript : public LevelScript {
 public:
  SPUD_LIST_SIZES({"potatoes", 10}, {"belts", 3}, {"wheels", 3}, {"lines", 20}, {"indicators", 2});
  MiniGameScript();

  SPUD_FIELD(std::vector<engine::GameObject*>, potatoes);
  SPUD_FIELD(engine::GameObject*, buttonObject);
  SPUD_FIELD(std::vector<engine::GameObject*>, belts);
  SPUD_FIELD(std::vector<engine::GameObject*>, wheels);
  SPUD_FIELD(std::vector<engine::GameObject*>, lines);
  SPUD_FIELD(engine::GameObject*, fan);
  SPUD_FIELD(engine::GameObject*, gear);
  SPUD_FIELD(engine::GameObject*, dustbin);
  SPUD_FIELD(engine::GameObject*, lightObject);
  SPUD_FIELD(engine::ArtRef, onSprite);
  SPUD_FIELD(engine::ArtRef, offSprite);
  SPUD_FIELD(engine::GameObject*, clawButton);
  SPUD_FIELD(engine::GameObject*, claw);
  SPUD_FIELD(engine::GameObject*, leftClaw);
  SPUD_FIELD(engine::GameObject*, rightClaw);
  SPUD_FIELD(engine::GameObject*, clawArea);
  SPUD_FIELD(engine::SoundClip, clawSound);
  SPUD_FIELD(engine::SoundClip, dustbinSound);
  SPUD_FIELD(engine::AudioSource*, ConvyerSound);
  SPUD_FIELD(engine::AudioSource*, MachineSound);
  SPUD_FIELD(std::vector<engine::GameObject*>, indicators);
  SPUD_FIELD(engine::GameObject*, numtext);
  SPUD_FIELD(int, rottenPotatoCount, 3);
  SPUD_FIELD(engine::GameObject*, dialogueBox);
  /// The object whose recycler loops the potatoes along the belts.
  SPUD_FIELD(engine::GameObject*, potatoLoop);

  static constexpr const char* kRottenTag = "rotten_Potato";
  /// How far the jaws turn to open or close, and how far the claw lifts its catch.
  static constexpr float kJawTurn = 10.0f;
  static constexpr float kLift = 0.1f;
  /// Every jaw turn and claw move takes this long.
  static constexpr float kJawSeconds = 1.0f;
  /// How far the claw's picture reaches down to the belt for a grab.
  static constexpr float kReachDown = 0.55f;

  /// The machine's story: the welcome card, the power button, the catching, and the
  /// belts running empty after the last catch.
  enum class Phase { Welcome, SwitchOn, Catching, WindingDown };

  Hint currentHint() const override;
  void PowerButtonClick();
  void clawButtonPressed();

  // Run-time state, readable by tests and the autoplay player.
  Phase phase = Phase::Welcome;
  int binned = 0;  ///< rotten potatoes in the dustbin

 protected:
  void startLevel() override;

 private:
  /// Turns both jaws by d (left) and -d (right); the right jaw's tween stands for both.
  engine::Tween& turnJaws(float leftDegrees);
  engine::Tween& openJaws() { return turnJaws(-kJawTurn); }
  engine::Tween& closeJaws() { return turnJaws(kJawTurn); }
  /// The claw's picture goes down to the belt as the jaws open and back up as they close;
  /// the catch area stays on the belt meanwhile (`carry`: it rises with a catch).
  void lowerClaw(bool down, bool carry = false);
  /// The catch area back under the jaws, what it holds left where it lies.
  void resetArea();
  /// The welcome card for 5 s, then the power button takes a press.
  engine::Task welcome();
  /// The claw's go: open, and close on what lies between the jaws.
  engine::Task grab();
  /// Lifts a caught rotten potato, drops it in the dustbin and lowers the claw again.
  engine::Task throwAway(engine::GameObject* potato);
  void countCatch();
  /// The belts run empty for 10 s, the machine stops, the station celebrates.
  engine::Task windDown();
  void setUsable(engine::GameObject* b, bool on);
  void showFrontHint(bool on);
  /// The potato row's recycler, while it is there.
  ReSpawnPotatoes* recycler() const;

  engine::Vec3 clawUp_, areaHome_;
};
