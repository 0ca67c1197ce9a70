#pragma once
#include "game/flow/level_script.h"
#include "game/flow/run_static.h"

class handleRotation;

/// The cutting station: peeled potatoes are carried into the cutter's opening, slide in,
/// and the crank brings out the chips one piece at a time in the chosen style.
class CuttingScript : public LevelScript {
 public:
  SPUD_LIST_SIZES({"potatos", 3}, {"slices", 8}, {"slicesR", 8}, {"potatoInMachine", 3}, {"wheels", 4});
  CuttingScript() : LevelScript({.hidesBanner = true, .armsInterstitial = true}) {}

  SPUD_FIELD(std::vector<engine::GameObject*>, potatos);
  SPUD_FIELD(std::vector<engine::GameObject*>, slices);
  SPUD_FIELD(std::vector<engine::GameObject*>, slicesR);
  SPUD_FIELD(engine::ArtRef, potatoSticksSprite);
  SPUD_FIELD(engine::ArtRef, tortillaChipsSprite);
  SPUD_FIELD(engine::ArtRef, potatoChipsSprite);
  SPUD_FIELD(engine::GameObject*, openeing);
  SPUD_FIELD(std::vector<engine::GameObject*>, potatoInMachine);
  SPUD_FIELD(engine::GameObject*, handle);
  SPUD_FIELD(std::vector<engine::GameObject*>, wheels);
  SPUD_FIELD(engine::SoundClip, gearSound);
  SPUD_FIELD(engine::AudioSource*, conveyerSound);
  SPUD_FIELD(engine::GameObject*, indicator1);
  SPUD_FIELD(engine::GameObject*, indicator2);
  SPUD_FIELD(engine::GameObject*, arrowIndicator);
  /// Answers each chips piece as it comes out of the cutter.
  SPUD_OPTIONAL(engine::SoundClip, chopSound);

  /// The crank turns and counts only once a potato has gone in; never cleared.
  SPUD_RUN_STATIC(bool, anticlockwise, false);

  void OnTouchBegin() override;
  void OnTouchMoved() override;
  void OnTouchEnded() override;
  Hint currentHint() const override;
  /// One step of the cut: one more chips piece, or the potato used up.
  void GenerateChips();
  /// Hides every chips piece and puts it back for a new potato.
  void ResetValues();

  bool cutting() const { return !putPotatos; }

 protected:
  void startLevel() override;

 private:
  void dropIntoMachine(engine::GameObject& potato);
  engine::Task slideIn(engine::GameObject* potato);
  void setPotatoesIdle(bool on);
  engine::Task halt();

  std::vector<engine::Vec3> slicesPosition;
  bool putPotatos = true;
  bool itemRemoved = false;
  float Yscale = 1;
};
