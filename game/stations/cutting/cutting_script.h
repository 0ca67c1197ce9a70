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
  /// The belt under the machine, stopped when the station ends.
  SPUD_FIELD(engine::GameObject*, belt);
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

  /// Where the station is: a potato may be carried in, one slides in, the crank cuts it,
  /// or every potato is cut and the belt runs down.
  enum class Phase { Feeding, SlidingIn, Cranking, Done };
  Phase phase() const { return phase_; }
  /// A potato has gone in: the crank is the step, or the station is over.
  bool cutting() const { return phase_ == Phase::Cranking || phase_ == Phase::Done; }

 protected:
  void startLevel() override;

 private:
  void dropIntoMachine(engine::GameObject& potato);
  engine::Task slideIn(engine::GameObject* potato);
  /// The potato is used up: the crank comes off, and the next potato or the end is due.
  void potatoUsedUp(engine::GameObject* inside);
  void setPotatoesIdle(bool on);
  /// The belt runs on a while, stops, and the station celebrates.
  engine::Task runDownTheBelt();

  Phase phase_ = Phase::Feeding;
  std::vector<engine::Vec3> slicePlaces_;
  float insideHeight_ = 1;  ///< the potato in the machine shrinks with each piece
};
