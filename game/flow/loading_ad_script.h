#pragma once
#include "game/flow/loading_bar_script.h"

/// The ad scene "Fb Ad": a short bar, then straight to the stage selection. It touches
/// neither the banner nor the fader and shows no advertisement.
class LoadingAdScript : public LoadingBarScript {
 public:
  void start() override;
  void update() override;
  /// Loads the ad scene.
  static void LoadScene();
};
