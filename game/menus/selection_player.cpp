#include "game/menus/selection_player.h"

#include "game/menus/menu_buttons.h"
#include "game/menus/selection_script.h"

engine::Task SelectionPlayer::play(Hands& h, const AutoplayChoices& c) {
  auto* s = engine::mainCameraObject()->script<SelectionScript>();
  engine::GameObject* farm = engine::find("FarmStage");
  engine::GameObject* factory = s->factorybutton;
  h.doing("waiting for a stage to pick");
  co_await engine::until([&] { return menus::isLive(farm); });
  // A locked factory stays shut to the player until the rewarded video unlocks it.
  engine::GameObject* pick = c.stage == "factory" && menus::isLive(factory) ? factory : farm;
  h.doing("picking " + pick->name());
  h.tapObject(pick->path());
}
