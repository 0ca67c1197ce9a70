#pragma once
#include <vector>

#include "engine/script_api.h"
#include "game/flow/hint.h"

class FryChipsAndAddFlavour;

/// The fryer: chips of the chosen style drop into the oil and turn golden, and the player
/// scoops them onto the belt a spoonful at a time. Each move of the spoon starts when the
/// child brings it to its hint and runs to its end by itself; the spoon stays out of reach
/// (the station is stop) until the move is over.
class Fryer : public engine::ScriptPart {
 public:
  explicit Fryer(FryChipsAndAddFlavour& station);

  SPUD_LIST_SIZES({"chips", 12}, {"cookedChips", 12}, {"cookedChipsOnBelt", 12}, {"cookedChipsOnBeltR", 12},
                  {"potatoPS", 3}, {"points", 4}, {"pointsR", 4}, {"indicator", 3}, {"indicatorR", 3});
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
  // What the player hears as a chip sticks to the spoon and as a spoonful tips onto the belt.
  SPUD_OPTIONAL(engine::SoundClip, scoopSound);
  SPUD_OPTIONAL(engine::SoundClip, pourSound);

  /// Where the fryer is, in play order; a spoonful goes round ToOil, Scooping, ToBelt.
  enum class Phase {
    Waiting,   ///< the rate-us prompt is up: nothing drops yet
    Frying,    ///< the chips drop in and turn golden; the spoon is not ready
    ToOil,     ///< the spoon is to be dipped into the oil
    Scooping,  ///< the spoon is in the oil: sweeping it picks up chips
    ToBelt,    ///< the full spoon is to be carried to the belt
    Empty,     ///< the oil is empty and the spoon has gone
  };
  Phase phase() const { return phase_; }

  /// The scene starts: nothing drops until start.
  void reset();
  /// The chips of `style` pour in, fry and turn golden.
  void start(int style);
  void press();
  void move();
  void release();
  /// While scooping, a tap on the spoon or the oil sweeps the spoon once across the oil.
  std::vector<engine::Vec2> tapStroke(engine::Vec2 at) const;
  Hint currentHint() const;

 private:
  engine::Task pourInAndFry();
  engine::Task fry();
  // A spoonful, in the order the child makes its moves.
  void intoTheOil();
  engine::Task dipIntoOil();
  void scoop();
  engine::Task liftSpoonful();
  void carryToConveyor();
  engine::Task pourOntoBelt(engine::Vec3 over);
  engine::Task tipChipsOut();
  /// The spoon tips back and rests for the next spoonful, or leaves the empty oil.
  engine::Task comeBack();

  FryChipsAndAddFlavour& station_;
  Phase phase_ = Phase::Waiting;
  engine::ParticleEmitter* pouring_ = nullptr;  ///< the chute's pour of the chosen style
};
