#pragma once
#include "game/flow/level_script.h"
#include "game/flow/run_static.h"

/// The fryer and the flavouring: chips of the chosen style drop into the oil and turn
/// golden, the player scoops them onto the conveyor a spoonful at a time, rides them to
/// the flavouring place, picks a flavour and rides them to the end of the belt.
class FryChipsAndAddFlavour : public LevelScript {
 public:
  SPUD_LIST_SIZES({"chips", 12}, {"cookedChips", 12}, {"cookedChipsOnBelt", 12}, {"cookedChipsOnBeltR", 12},
                  {"potatoPS", 3}, {"flavours", 3}, {"points", 4}, {"pointsR", 4}, {"indicator", 3}, {"indicatorR", 3},
                  {"wheel", 3}, {"stoppers", 2}, {"flavourButtons", 3}, {"flavourPS", 3}, {"flavourOnChips", 12});
  FryChipsAndAddFlavour() : LevelScript({.hidesBanner = true, .armsInterstitial = false}) {}

  // The fryer.
  SPUD_FIELD(std::vector<engine::GameObject*>, chips);
  SPUD_FIELD(std::vector<engine::GameObject*>, cookedChips);
  SPUD_FIELD(std::vector<engine::GameObject*>, cookedChipsOnBelt);
  SPUD_FIELD(std::vector<engine::GameObject*>, cookedChipsOnBeltR);
  SPUD_FIELD(engine::ArtRef, potatoSticksSprite);
  SPUD_FIELD(engine::ArtRef, tortillaChipsSprite);
  SPUD_FIELD(engine::ArtRef, potatoChipsSprite);
  SPUD_FIELD(engine::ArtRef, cookedPotatoSticksSprite);
  SPUD_FIELD(engine::ArtRef, cookedTortillaChipsSprite);
  SPUD_FIELD(engine::ArtRef, cookedPotatoChipsSprite);
  SPUD_FIELD(engine::ParticleEmitter*, potatoSticksPS);
  SPUD_FIELD(engine::ParticleEmitter*, tortillaChipsPS);
  SPUD_FIELD(engine::ParticleEmitter*, potatoChipsPS);
  SPUD_FIELD(std::vector<engine::ParticleEmitter*>, potatoPS);
  SPUD_FIELD(std::vector<engine::ArtRef>, flavours);
  SPUD_FIELD(engine::GameObject*, oil);
  SPUD_FIELD(engine::GameObject*, spoon);
  SPUD_FIELD(engine::GameObject*, spoonCollider);
  SPUD_FIELD(std::vector<engine::GameObject*>, points);
  SPUD_FIELD(std::vector<engine::GameObject*>, pointsR);
  SPUD_FIELD(float, minX);
  SPUD_FIELD(float, maxX);
  SPUD_FIELD(std::vector<engine::GameObject*>, indicator);
  SPUD_FIELD(std::vector<engine::GameObject*>, indicatorR);
  SPUD_FIELD(engine::ParticleEmitter*, steamPS);
  SPUD_FIELD(engine::ParticleEmitter*, bubblePS);
  SPUD_FIELD(engine::AudioSource*, frySound);
  SPUD_FIELD(engine::GameObject*, powerButton);

  // The flavouring.
  SPUD_FIELD(engine::GameObject*, redLight);
  SPUD_FIELD(engine::GameObject*, greenLight);
  SPUD_FIELD(engine::AudioSource*, conveyerSound);
  SPUD_FIELD(std::vector<engine::GameObject*>, wheel);
  SPUD_FIELD(engine::GameObject*, cookedPotatoChips);
  SPUD_FIELD(std::vector<engine::GameObject*>, stoppers);
  SPUD_FIELD(std::vector<engine::GameObject*>, flavourButtons);
  SPUD_FIELD(std::vector<engine::ParticleEmitter*>, flavourPS);
  SPUD_FIELD(std::vector<engine::GameObject*>, flavourOnChips);

  // What the player hears as a chip sticks to the spoon, as a spoonful tips onto the
  // belt and as a flavour is sprinkled.
  SPUD_OPTIONAL(engine::SoundClip, scoopSound);
  SPUD_OPTIONAL(engine::SoundClip, pourSound);
  SPUD_OPTIONAL(engine::SoundClip, sprinkleSound);

  /// True while the rate-us prompt is on screen; the fryer waits for it to close.
  SPUD_RUN_STATIC(bool, isRateUsActive, false);
  /// The flavour picked last, for the packing station.
  SPUD_RUN_STATIC(int, flavourChoice, 0);

  void OnTouchBegin() override;
  void OnTouchMoved() override;
  void OnTouchEnded() override;
  /// While scooping, a tap on the spoon or the oil sweeps the spoon once across the oil.
  std::vector<engine::Vec2> tapStroke(engine::Vec2 at) const override;
  Hint currentHint() const override;
  /// The power button: starts the conveyor towards the next stop.
  void PowerButtonPressed();
  /// A flavour button: sprinkles flavour i and lets the coating fade in.
  void FlavourButtonPressed(int i);

  void ResetValues();
  void ResetPoints();
  void ResetChips();

  // Run-time state.
  bool spoonReady = false;  ///< the chips are golden: the spoon may be taken
  engine::ParticleEmitter* activePS = nullptr;
  size_t index = 0;
  bool playOnce = false;
  bool scoopPotatoes = false;
  bool putInConveyer = false;
  bool doOnce1 = false;
  bool putflavour = false;
  bool flavourPut = false;
  bool pressButton = false;

 protected:
  void startLevel() override;
  void updateLevel() override;

 private:
  void oneTimeStart();
  engine::Task fillChips();
  engine::Task cook();
  engine::Task fallingChips();
  engine::Task halt();
  engine::Task Waits(int i);
  // A spoonful, in the order the child makes its moves.
  void intoTheOil();
  engine::Task dipIntoOil();
  void scoop();
  engine::Task liftSpoonful();
  void carryToConveyor();
  engine::Task pourOntoBelt(engine::Vec3 over);
  void atFlavourStop();
  void atEndOfBelt();
  void standAtStop();
  void startConveyor();
  void stopConveyor();
  bool chipsAtStop() const;
  void setButtonLive(engine::GameObject& b, bool on);
  engine::Collider* belt() const;
};
