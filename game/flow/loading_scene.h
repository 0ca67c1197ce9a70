#pragma once
#include "engine/script_api.h"

/// The loading screen between scenes: fills its bar, restores the banner, shows an armed
/// interstitial, covers the screen and loads the scene of the requested number.
class LoadingScene : public engine::Script {
 public:
  SPUD_FIELD(engine::UIImage*, LoadingBar);
  SPUD_FIELD(engine::UIText*, percentageText);
  SPUD_FIELD(engine::GameObject*, adsText);

  float LoadingTime = 0;
  bool barFilled = false;
  bool interstitialLoaded = false;
  float resultant = 0;
  static inline int SceneNumber = 0;
  static inline bool showVideoAd = false;

  void start() override;
  void update() override;
  /// Records the number and loads the loading screen.
  static void LoadScene(int sceneNumber);
  void goToNextScene();

  /// The scene name of a number, or empty outside the catalogue.
  static std::string sceneName(int number);
  /// Rounds to one decimal place, ties to the even digit.
  static float roundTenth(float v);
};
