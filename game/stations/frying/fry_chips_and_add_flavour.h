#pragma once
#include "game/flow/level_script.h"
#include "game/flow/run_static.h"
#include "game/stations/frying/flavouring_belt.h"
#include "game/stations/frying/fryer.h"

/// The frying station: the fryer (fryer.h), where the child scoops the fried chips onto
/// the belt, then the flavouring belt (flavouring_belt.h), where a flavour goes on. The
/// scene file binds both halves' fields on this one script.
class FryChipsAndAddFlavour : public LevelScript {
 public:
  FryChipsAndAddFlavour() : LevelScript({.hidesBanner = true, .armsInterstitial = false}) {}

  Fryer fryer{*this};
  FlavouringBelt belt{*this};

  /// True while the rate-us prompt is on screen; the fryer waits for it to close.
  SPUD_RUN_STATIC(bool, isRateUsActive, false);
  /// The flavour picked last, for the packing station.
  SPUD_RUN_STATIC(int, flavourChoice, 0);

  void OnTouchBegin() override { fryer.press(); }
  void OnTouchMoved() override { fryer.move(); }
  void OnTouchEnded() override { fryer.release(); }
  std::vector<engine::Vec2> tapStroke(engine::Vec2 at) const override { return fryer.tapStroke(at); }
  Hint currentHint() const override;

 protected:
  void startLevel() override;
  void updateLevel() override;

 private:
  // The two halves play through the skeleton's calls, as the station itself would.
  friend class Fryer;
  friend class FlavouringBelt;
};
