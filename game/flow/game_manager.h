#pragma once
#include "engine/script_api.h"

/// The game-wide flags that outlive scene loads, and the loading screen's way to ask for
/// an interstitial. Fields without a reader keep their defaults; they are part of the class.
class GameManager : public engine::Script {
 public:
  static inline bool showAds = false;
  static inline bool rateUsActive = false;
  static inline bool mobAdsInitialized = false;
  static inline bool showBanner = false;
  static inline bool showPopUp = true;
  static inline bool skip = true;
  static inline bool gamePaused = false;
  static inline bool isBannerHide = false;
  static inline float cameraAspect = 85.0f / 48.0f;
  static inline float gameSpeed = 0.5f;
  static inline float bgMusicVolume = 0.35f;
  static inline bool musicState = true;
  static inline bool soundState = true;
  static inline int animalChoice = 0;
  static inline int sceneCounter = 0;
  static inline int maxSceneCounter = 0;
  static inline int adsCounter = 1;
  static inline int maxAdsCounter = 6;

  /// Asks the ad service for the interstitial.
  void ShowAdsOnScene();

  /// Starts the ad service once the player has answered the first-launch questions (no
  /// ad is asked for while one is up); with the internet, the scenes then manage the banner.
  static void startAdsOnceAnswered();

  /// Puts every flag back to its default (a new run; tests).
  static void resetStatics();

  /// The banner bookkeeping: hide and record it, or show it again only if it was hidden.
  static void hideBannerAndRecord();
  static void showBannerIfHidden();
};
