/*
 * Sets the stage map up once from the factory run's next place, then polls only the back key.
 */
#include "game/menus/selection_script.h"

#include "game/flow/factory_run.h"
#include "game/flow/game_manager.h"
#include "game/flow/loading_scene.h"
#include "game/rooms.h"

void SelectionScript::start() {
  engine::mainCamera().setAspect(engine::config().aspect);
  GameManager::showBannerIfHidden();
  int next = factory_run::nextPlace();
  map->moveTo(mapSpot);
  map->show(factory_run::doneBefore(next), next);
  map->onGlowTap([next] {
    // The door is read at the tap, so an unlock made meanwhile counts; place 0 needs none.
    if (next > 0 && engine::Prefs::getInt("DoorUnlocked") != 1) return;
    factory_run::carryOn();
  });
}

void SelectionScript::update() {
  if (engine::Input::backHeld()) LoadingScene::LoadScene(sceneNumberOf(scenes::kMainMenu));
}
