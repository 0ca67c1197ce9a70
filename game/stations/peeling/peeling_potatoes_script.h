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

  void OnTouchBegin() override;
  void OnTouchMoved() override;
  void OnTouchEnded() override;
  /// During strokes, a tap on the peeler or the potato pulls the peeler down once.
  std::vector<engine::Vec2> tapStroke(engine::Vec2 at) const override;
  Hint currentHint() const override;
  /// Hint markers 1 to 3 again, for a new potato.
  void resetValues();

  // What a player can see of the station's phase.
  bool peelerReady() const { return usePeeler && !busy; }
  bool strokes() const { return peel; }
  bool potatoReady() const { return putPotato && !busy; }
  bool standReady() const { return throwPotatoStand && !busy; }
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
  engine::Task Freeze();
  engine::Task halt();

  engine::Vec3 prevPosition;
  std::vector<bool> keepsUpright;  ///< per entry of potatoStand: its rotation frozen by the scene
  bool usePeeler = false;
  bool conveyerOn = true;
  bool peel = false;
  bool playOnce = false;
  bool putPotato = false;
  bool throwPotatoStand = false;
  int index = 0;
};
