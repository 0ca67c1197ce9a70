#include "game/flow/home_button.h"

#include "game/audio/sound_manager.h"
#include "game/flow/loading_scene.h"
#include "game/rooms.h"

void HomeButton::start() {
  if (auto* b = gameObject().button()) b->onClick([this] { leave(); });
}

void HomeButton::update() {
  if (engine::Input::backDown()) leave();
}

void HomeButton::leave() {
  // Once the fade has begun another press would only start it again.
  if (leaving_) return;
  if (!question->ask([this] {
        leaving_ = true;
        GoToNextScene();
      }))
    return;
  sounds::click();
}

void HomeButton::load() { LoadingScene::LoadScene(sceneNumberOf(scenes::kStages)); }
