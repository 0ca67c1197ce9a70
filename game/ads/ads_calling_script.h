#pragma once
#include "engine/script_api.h"

/// The test panel of the ad service: a button for every ad call and two counters of the
/// rewarded callbacks, for trying each ad by hand.
class AdsCallingScript : public engine::Script {
 public:
  SPUD_FIELD(engine::UIText*, successCount);
  SPUD_FIELD(engine::UIText*, failCOunt);

  int success = 0, fails = 0;

  AdsCallingScript();
  void InitializeAds();
  void ShowIntersitial();
  void showBanner();
  void HideBanner();
  void ShowRewardedAd();
  void RewardSuccessfull();
  void RewardFailed();
};
