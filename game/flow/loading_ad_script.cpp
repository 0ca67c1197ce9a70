/*
 * Fills the bar at 0.6 units per second, full after about 1.6 s, then asks once for the selection
 * scene.
 */
#include "game/flow/loading_ad_script.h"

void LoadingAdScript::start() { resetBar(0.6f); }

void LoadingAdScript::update() {
  if (filling()) {
    advanceBar(SceneNumber, showVideoAd);
  } else if (!barFilled) {
    barFilled = true;
    loadIfShipped("2. Selection Scene", "ad scene: bar full, going to");
  }
  showPercentage();
}

void LoadingAdScript::LoadScene() { engine::loadScene("Fb Ad"); }
