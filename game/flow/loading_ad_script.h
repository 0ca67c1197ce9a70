#pragma once
#include "game/flow/loading_bar_script.h"
#include "game/flow/run_static.h"

/// The ad scene "Fb Ad": a short bar, then straight to the stage selection. It touches
/// neither the banner nor the fader and shows no advertisement.
class LoadingAdScript : public LoadingBarScript {
 public:
  // Never set by any script: the 20 % point of this bar stays silent.
  SPUD_RUN_STATIC(int, SceneNumber, 0);
  SPUD_RUN_STATIC(bool, showVideoAd, false);

  void start() override;
  void update() override;
  /// Loads the ad scene.
  static void LoadScene();
};
