#pragma once
#include "game/flow/level_script.h"
#include "game/flow/list_front.h"

/// The peeling station: a conveyor brings potatoes on stands; the peeler is carried onto
/// each, pulled down in strokes that take one piece of skin each, then the potato goes
/// into the basket and its stand into the dustbin.
class PeelingPotatoesScript : public LevelScript {
 public:
  SPUD_LIST_SIZES({"potatoStand", 3}, {"potatoes", 3}, {"wheels", 4}, {"potatoesInBasket", 3}, {"indicator", 3},
                  {"indicatorR", 3});
  PeelingPotatoesScript() : LevelScript({.hidesBanner = true, .armsInterstitial = true}) {}

  SPUD_FIELD(std::vector<engine::GameObject*>, potatoStand);
  SPUD_FIELD(std::vector<engine::GameObject*>, potatoes);
  SPUD_FIELD(engine::GameObject*, peeler);
  SPUD_FIELD(engine::GameObject*, peelerCollider);
  SPUD_FIELD(float, minY);
  SPUD_FIELD(float, maxY);
  SPUD_FIELD(engine::GameObject*, belt);
  SPUD_FIELD(std::vector<engine::GameObject*>, wheels);
  SPUD_FIELD(engine::GameObject*, triggerBox);
  SPUD_FIELD(engine::GameObject*, basket);
  SPUD_FIELD(std::vector<engine::GameObject*>, potatoesInBasket);
  SPUD_FIELD(engine::GameObject*, dustbin);
  SPUD_FIELD(std::vector<engine::GameObject*>, indicator);
  SPUD_FIELD(engine::SoundClip, peelingSound);
  SPUD_FIELD(engine::SoundClip, dustbinSound);
  SPUD_FIELD(engine::SoundClip, conveyerSound);
  SPUD_FIELD(std::vector<engine::GameObject*>, indicatorR);

  /// Each potato's story, from its stand riding in to the stand in the dustbin.
  enum class Phase {
    Arriving,  ///< the belt brings the next stand to the trigger
    Settling,  ///< the belt stands; a moment later the stands freeze
    PeelerOn,  ///< the peeler waits to be carried onto the potato
    Strokes,   ///< each pull down takes one piece of skin off
    Basket,    ///< the peeled potato waits to be carried into the basket
    Dustbin,   ///< its stand waits to be carried into the dustbin
    Done,
  };

  void OnTouchBegin() override;
  void OnTouchMoved() override;
  void OnTouchEnded() override;
  /// During strokes, a tap on the peeler or the potato pulls the peeler down once.
  std::vector<engine::Vec2> tapStroke(engine::Vec2 at) const override;
  Hint currentHint() const override;
  /// Hint markers 1 to 3 again, for a new potato.
  void resetValues();

  // What a player can see of the station's phase.
  bool peelerReady() const { return (phase_ == Phase::PeelerOn || phase_ == Phase::Strokes) && !stop; }
  bool strokes() const { return phase_ == Phase::Strokes; }
  bool potatoReady() const { return phase_ == Phase::Basket && !stop; }
  bool standReady() const { return phase_ == Phase::Dustbin && !stop; }
  int skinIndex() const { return index; }

 protected:
  void startLevel() override;
  void updateLevel() override;

 private:
  engine::GameObject* frontHint() const { return front(indicator); }
  void dropFrontHint();
  /// Skin piece number `index`: peeled pieces leave the potato, so the first child left.
  engine::GameObject* nextPiece() const { return potatoes.front()->child(0); }
  void pickUpItem(engine::GameObject& item);
  /// The peeler slides to just below skin piece `index` and waits for the next stroke.
  engine::Task glideToPiece(float seconds);
  void completeStroke();
  /// The last piece is off: the peeler goes back to rest and the potato is ready to carry.
  engine::Task peeled(engine::GameObject* potato);
  void potatoInBasket();
  void standInDustbin();
  void runConveyor(bool on, float speed);
  /// The stand settles for a second, then every stand freezes and the peeler takes a press.
  engine::Task settle();
  /// A second after the last stand, the celebration and the next button.
  engine::Task finish();

  engine::Vec3 prevPosition;
  std::vector<bool> keepsUpright;  ///< per entry of potatoStand: its rotation frozen by the scene
  Phase phase_ = Phase::Arriving;
  bool scraping = false;  ///< the peeling sound runs while the peeler moves down
  int index = 0;
};
