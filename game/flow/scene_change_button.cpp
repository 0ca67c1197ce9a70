/*
 * A click starts a sequence that waits out the fade and only then calls the subclass's load().
 */
#include "game/flow/scene_change_button.h"

#include "game/flow/fade_out_wait.h"

void SceneChangeButton::start() {
  if (auto* b = gameObject().button()) b->onClick([this] { GoToNextScene(); });
}

void SceneChangeButton::GoToNextScene() {
  if (hit) hit->play();
  startSequence(NextScene());
}

engine::Task SceneChangeButton::NextScene() {
  co_await fadeOutWait();
  load();
}
