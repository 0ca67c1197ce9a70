/*
 * Loads the target scene, worked out from the current scene's name, with the video ad flag set
 * first.
 */
#include "game/flow/go_to_next_scene_with_loading_script.h"

#include "game/flow/loading_scene.h"

void GoToNextSceneWithLoadingScript::load() {
  LoadingScene::showVideoAd = true;
  LoadingScene::LoadScene(sceneNumber.numberFrom(engine::World::current().sceneName()));
}
