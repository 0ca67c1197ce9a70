#include "game/menus/selection_player.h"

#include "game/autoplay/video_unlock.h"
#include "game/menus/menu_buttons.h"
#include "game/menus/selection_script.h"

engine::Task SelectionPlayer::play(Hands& h, const AutoplayChoices& c) {
  auto* s = engine::mainCameraObject()->script<SelectionScript>();
  engine::GameObject* farm = engine::find("FarmStage");
  engine::GameObject* factory = s->factorybutton;
  h.doing("waiting for a stage to pick");
  co_await engine::until([&] { return menus::isLive(farm); });
  // Owned here, not by the lambda below: GCC 12 destroys a co_await's lambda temporary twice.
  std::shared_ptr<const bool> unlocked;
  // A locked factory opens after its rewarded video; without one the farm it is.
  engine::GameObject* badge = factory->findChild("VideoBadge");
  bool wantsFactory = c.stage == "factory" || c.stage == "map";
  if (wantsFactory && !menus::isLive(factory) && badge && badge->activeInTree()) {
    unlocked = unlockWithVideo(h, badge, [factory] { return menus::isLive(factory); });
    const bool* done = unlocked.get();
    co_await engine::until([done] { return *done; });
  }
  engine::GameObject* pick = wantsFactory && menus::isLive(factory) ? factory : farm;
  // The map carries on at its glowing station.
  if (c.stage == "map" && s->map->glowing() >= 0) pick = s->map->glow;
  h.doing("picking " + pick->name());
  h.tapObject(pick->path());
}
