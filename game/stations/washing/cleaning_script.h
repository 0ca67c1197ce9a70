#pragma once
#include "game/flow/level_script.h"
#include "game/flow/run_static.h"

/// The washing line: shower valve, tank, washing, dryer, steam valve, lever and the
/// drying line that carries the dried potatoes out one by one.
class CleaningScript : public LevelScript {
 public:
  SPUD_LIST_SIZES({"valve", 3}, {"potatos", 4}, {"dirt", 8}, {"potatoesInDryer", 4}, {"wetObject", 4}, {"indicator", 5},
                  {"potatoesInDryerR", 4}, {"wheel", 2}, {"lines", 8});
  CleaningScript();

  SPUD_FIELD(std::vector<engine::GameObject*>, valve);
  SPUD_FIELD(std::vector<engine::GameObject*>, potatos);
  SPUD_FIELD(std::vector<engine::Sprite*>, dirt);
  SPUD_FIELD(engine::GameObject*, border);
  SPUD_FIELD(engine::GameObject*, water);
  SPUD_FIELD(engine::GameObject*, dryerObject);
  SPUD_FIELD(std::vector<engine::GameObject*>, potatoesInDryer);
  SPUD_FIELD(std::vector<engine::GameObject*>, wetObject);
  SPUD_FIELD(engine::GameObject*, needle);
  SPUD_FIELD(engine::GameObject*, lever);
  SPUD_FIELD(engine::SoundClip, pouringSound);
  SPUD_FIELD(engine::AudioSource*, steamSound);
  SPUD_FIELD(engine::SoundClip, valveSound);
  SPUD_FIELD(engine::AudioSource*, machineSound);
  SPUD_FIELD(engine::AudioSource*, conveyerSound);
  SPUD_FIELD(engine::ParticleEmitter*, steamPS);
  SPUD_FIELD(engine::ParticleEmitter*, bubblePS);
  SPUD_FIELD(engine::ParticleEmitter*, showerPS);
  SPUD_FIELD(std::vector<engine::GameObject*>, indicator);
  SPUD_FIELD(std::vector<engine::GameObject*>, potatoesInDryerR);
  SPUD_FIELD(std::vector<engine::GameObject*>, wheel);
  SPUD_FIELD(std::vector<engine::GameObject*>, lines);
  SPUD_FIELD(engine::GameObject*, triggerBox);
  SPUD_FIELD(engine::GameObject*, belt);
  /// The tank's walls and floor: a carried potato goes round them, never through.
  SPUD_FIELD(std::vector<engine::GameObject*>, walls);

  /// Raised by the end of the tank's filling animation (AnimationScript's waterFilled);
  /// the next frame step handles it.
  SPUD_RUN_STATIC(bool, full, false);

  /// Where a dried potato leaves the dryer onto the conveyor.
  static constexpr engine::Vec3 kSendOut{1.35f, -1.22f, 0};
  /// How far the pointer may be from a carried potato and still pull it along.
  static constexpr float kReach = 0.8f;
  /// How close to a wall a carried potato may come before it stops following.
  static constexpr float kWallRadius = 0.2f;
  static constexpr float kWashSeconds = 15.0f;
  /// The steam dries the potatoes in the dryer in as long as the lever's warm-up takes, so
  /// a lever pulled at once still sends them out dry.
  static constexpr float kDrySeconds = 2.0f;

  /// The line's story, one step after the other. The valve phases wait for a tap on the
  /// front valve, the lever phase for a pull; the others play out by themselves.
  enum class Phase {
    ShowerValve,  ///< the shower valve waits
    Filling,      ///< the shower fills the tank, up to the filling animation's end
    TankValve,    ///< the tank valve waits
    Washing,      ///< the bubbles wash the dirt off
    Carrying,     ///< the washed potatoes are carried over the wall into the dryer
    SteamValve,   ///< the steam valve waits (and turns)
    Lever,        ///< the lever waits for its pull
    WarmingUp,    ///< the needle climbs; the belt starts once the potatoes are dry
    DryingLine,   ///< the dried potatoes leave the dryer one by one
    Done,
  };

  void OnTouchBegin() override;
  void OnTouchMoved() override;
  void OnTouchEnded() override;
  Hint currentHint() const override;
  void ResetValues();

  // Run-time state, readable by tests and the autoplay player.
  Phase phase = Phase::ShowerValve;
  /// The dried potato riding the belt to the trigger zone, or null when the next one is due.
  engine::GameObject* riding = nullptr;

 protected:
  void startLevel() override;
  void updateLevel() override;

 private:
  bool valveWaits() const;
  void tapValve();
  void pickPotato();
  void tapLever();
  /// What the front valve's turn sets going, after the common tap.
  engine::Task turned(engine::GameObject* v);
  // What each valve's turn sets going, in the order they are turned.
  engine::Task fillTank(engine::GameObject* v);
  engine::Task wash(engine::GameObject* v);
  engine::Task openSteam(engine::GameObject* v);
  void dropInDryer();
  /// The needle climbs, and the belt starts once the potatoes are dry.
  engine::Task warmUp();
  /// Whether the steam has faded every potato's wet look.
  bool dried() const;
  void sendOut();
  void testTrigger();
  /// The machine winds down, the station celebrates, the next button shows.
  engine::Task shutDown();
  void showFrontHint();
  void hideFrontHint();
  void removeFrontHint();
  bool nearWall(engine::Vec3 at) const;
  void setPotatoesIdle(bool on);
  /// The inside of the tank, between its walls, from its floor up to their tops.
  engine::Bounds tankInside() const;
  /// Where a carried potato heads for the pointer: in the tank it keeps clear of the walls
  /// and, led upwards past one, rises along it, so a slanting drag lifts it over; out of
  /// the tank it follows the finger.
  engine::Vec2 steer(engine::Vec2 from, engine::Vec2 pointer) const;
  /// A let-go potato that fell beside the tank, landed out of play or left the view goes
  /// back to its place in the tank.
  void bringBackStrays();

  struct Home {
    engine::GameObject* potato;
    engine::Vec3 at;
    float stillFor = 0;
  };
  std::vector<Home> homes_;
};
