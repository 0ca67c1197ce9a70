/*
 * Gives loading bars their shared steps: resetBar() sets the rate, advanceBar() adds time to an
 * unrounded total and shows it in tenths, and loadIfShipped() asks for the next scene.
 */
#include "game/flow/loading_bar_script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/scene/scene_catalogue.h"

float LoadingBarScript::roundTenth(float v) {
  // nearbyint follows the default rounding mode: to nearest, ties to even.
  return float(std::nearbyint(double(v) * 10.0) / 10.0);
}

void LoadingBarScript::resetBar(float rate) {
  engine::mainCamera().setAspect(engine::config().aspect);
  LoadingBar->fill = 0;
  barFilled = false;
  LoadingTime = rate;
}

void LoadingBarScript::advanceBar() {
  // The total stays unrounded because small frame steps would be lost in tenths. At 0.96 the fill
  // already shows 1.0, which ends the filling.
  resultant += LoadingTime * engine::Time::deltaTime();
  LoadingBar->fill = std::clamp(roundTenth(resultant), 0.0f, 1.0f);
}

void LoadingBarScript::showPercentage() {
  // Rounded rather than cut: a float 0.7 scales to just under 70 and would show as 69.
  percentageText->text = engine::TextCatalogue::fill(
      "Loading: {}%", std::to_string(int(std::nearbyint(double(LoadingBar->fill) * 100.0))));
}

bool LoadingBarScript::loadIfShipped(const std::string& name, const std::string& what) {
  if (!engine::SceneCatalogue::fileOf(name)) {
    engine::Log::warn(what + " \"" + name + "\" is not shipped; staying here");
    return false;
  }
  engine::Log::info(what + " \"" + name + "\"");
  engine::loadScene(name);
  return true;
}
