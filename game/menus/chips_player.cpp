#include "game/menus/chips_player.h"

#include "game/autoplay/video_unlock.h"
#include "game/menus/menu_buttons.h"
#include "game/menus/select_chips.h"

engine::Task ChipsPlayer::play(Hands& h, const AutoplayChoices& c) {
  auto* s = engine::mainCameraObject()->script<SelectChips>();
  size_t wanted = size_t(c.chips) < s->buttons.size() ? size_t(c.chips) : 0;
  engine::GameObject* pick = s->buttons[wanted];
  h.doing("waiting for the chips styles");
  co_await engine::until([s] { return menus::isLive(s->buttons[0]); });
  // A locked style opens after its rewarded video; without one, potato sticks.
  engine::GameObject* badge = pick->findChild("VideoBadge");
  if (!menus::isLive(pick) && badge && badge->activeInHierarchy()) {
    auto done = unlockWithVideo(h, badge, [pick] { return menus::isLive(pick); });
    co_await engine::until([done] { return *done; });
  }
  if (!menus::isLive(pick)) pick = s->buttons[0];
  h.doing("picking chips style " + pick->name());
  h.tapObject(pick->path());
}
