#pragma once
#include "engine/script_api.h"
#include "game/flow/run_static.h"

/// The game-wide flags that outlive scene loads, and the loading screen's way to ask for
/// an interstitial.
class GameManager : public engine::Script {
 public:
  SPUD_RUN_STATIC(bool, showAds, false);
  SPUD_RUN_STATIC(bool, mobAdsInitialized, false);
  SPUD_RUN_STATIC(bool, showPopUp, true);
  SPUD_RUN_STATIC(bool, skip, true);
  SPUD_RUN_STATIC(bool, isBannerHide, false);

  /// Asks the ad service for the interstitial.
  void ShowAdsOnScene();

  /// Starts the ad service once the player has answered the first-launch questions (no
  /// ad is asked for while one is up); with the internet, the scenes then manage the banner.
  static void startAdsOnceAnswered();

  /// The banner bookkeeping: hide and record it, or show it again only if it was hidden.
  static void hideBannerAndRecord();
  static void showBannerIfHidden();
};
