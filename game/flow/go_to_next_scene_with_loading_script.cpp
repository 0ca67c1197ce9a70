#include "game/flow/go_to_next_scene_with_loading_script.h"

#include "game/flow/fade_out_wait.h"
#include "game/flow/loading_scene.h"

void GoToNextSceneWithLoadingScript::start() {
  if (auto* b = gameObject().button()) b->onClick([this] { GoToNextScene(); });
}

void GoToNextSceneWithLoadingScript::GoToNextScene() {
  if (hit) hit->play();
  startSequence(NextScene());
}

engine::Task GoToNextSceneWithLoadingScript::NextScene() {
  co_await fadeOutWait();
  LoadingScene::showVideoAd = true;
  LoadingScene::LoadScene(sceneNumber);
}
