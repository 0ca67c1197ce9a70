/*
 * Fills a bar in about 1.6 s of game time, then asks once for the stage scene, with barFilled
 * blocking repeats.
 */
#include "game/flow/loading_ad_script.h"

#include "game/rooms.h"

void LoadingAdScript::start() { resetBar(0.6f); }

void LoadingAdScript::update() {
  if (filling()) {
    advanceBar();
  } else if (!barFilled) {
    barFilled = true;
    loadIfShipped(scenes::kStages, "ad scene: bar full, going to");
  }
  showPercentage();
}

void LoadingAdScript::LoadScene() { engine::loadScene(scenes::kAd); }
