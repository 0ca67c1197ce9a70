#include "game/flow/home_button.h"

#include "game/flow/loading_scene.h"

void HomeButton::start() {
  if (auto* b = gameObject().button()) b->onClick([this] { leave(); });
}

void HomeButton::update() {
  if (engine::Input::backDown()) leave();
}

void HomeButton::leave() {
  // Once the fade has begun another press would only start it again.
  if (leaving_ || engine::Time::timeScale() == 0) return;
  leaving_ = true;
  GoToNextScene();
}

void HomeButton::load() { LoadingScene::LoadScene(kStageSelection); }
