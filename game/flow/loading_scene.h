#pragma once
#include "game/flow/factory_map.h"
#include "game/flow/loading_bar_script.h"
#include "game/flow/rest_screen.h"
#include "game/flow/run_static.h"

/// The loading screen between scenes: fills its bar, restores the banner, shows an armed
/// interstitial, covers the screen and loads the scene of the requested number.
class LoadingScene : public LoadingBarScript {
 public:
  SPUD_FIELD(engine::GameObject*, adsText);
  /// The stations in order, shown on the way to one of them.
  SPUD_FIELD(FactoryMap*, map);
  SPUD_FIELD(engine::Vec2, mapSpot);
  /// Holds the game here once the grown-ups' play-time limit is reached.
  SPUD_FIELD(RestScreen*, rest);

  SPUD_RUN_STATIC(int, SceneNumber, 0);
  /// Set by a scene-number button; chooses the line of the 20 % point.
  SPUD_RUN_STATIC(bool, showVideoAd, false);
  bool interstitialLoaded = false;  ///< the 20 % point's line is written

  void start() override;
  void update() override;
  /// Records the number and loads the loading screen.
  static void LoadScene(int sceneNumber);
  /// Loads the scene of SceneNumber; a number outside the catalogue, or one whose scene
  /// is not shipped, leaves one log line and loads nothing.
  void goToNextScene();

  /// The scene name of a number, or empty outside the catalogue (the numbered rooms).
  static std::string sceneName(int number);
  /// The number of a scene name, or -1 when the catalogue has none.
  static int numberOf(const std::string& name);

 private:
  void showMap();
  /// The diagnostic line of the 20 % point, once per bar.
  void noteTwentyPercent();
};
