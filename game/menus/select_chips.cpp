/*
 * Sets the style back to 0 on entry and lets one button change it; being static, `choice` outlives
 * the scene, and FinalScript reads it later.
 */
#include "game/menus/select_chips.h"

#include "game/flow/factory_run.h"
#include "game/flow/game_manager.h"
#include "game/flow/loading_scene.h"
#include "game/menus/menu_buttons.h"

// The chips scene is framed a little narrower than the rest of the game.
static constexpr float kChipsAspect = 1.46875f;

void SelectChips::start() {
  engine::mainCamera().setAspect(kChipsAspect);
  choice = 0;
  factory_run::entered(LoadingScene::numberOf(engine::World::current().sceneName()));
  GameManager::showBannerIfHidden();
  // `k` is captured by value, so each button keeps its own index as its style.
  for (size_t k = 0; k < buttons.size(); ++k)
    if (auto* b = buttons[k]; b && b->button()) b->button()->onClick([this, k] { SelectChipsStyle(int(k)); });
}

void SelectChips::SelectChipsStyle(int i) {
  choice = i;
  for (size_t k = 0; k < buttons.size(); ++k) {
    // The picked button goes dead with the others, so a second click cannot change the choice.
    menus::setLive(buttons[k], false);
    if (k < titles.size()) menus::setAnimation(titles[k], false);
  }
}
