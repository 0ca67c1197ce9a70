/*
 * Sets the view and banner on entry, then polls the back key and asks for scene 0 while it is
 * held.
 */
#include "game/menus/selection_script.h"

#include "game/flow/game_manager.h"
#include "game/flow/loading_scene.h"

void SelectionScript::start() {
  engine::mainCamera().setAspect(1.5f);
  GameManager::showBannerIfHidden();
}

void SelectionScript::update() {
  if (engine::Input::backHeld()) LoadingScene::LoadScene(0);
}
