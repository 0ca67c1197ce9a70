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
  // Owned here, not by the lambda below: GCC 12 destroys a co_await's lambda temporary twice.
  std::shared_ptr<const bool> unlocked;
  // A locked style opens after its rewarded video; without one, potato sticks.
  engine::GameObject* badge = pick->findChild("VideoBadge");
  if (!menus::isLive(pick) && badge && badge->activeInTree()) {
    unlocked = unlockWithVideo(h, badge, [pick] { return menus::isLive(pick); });
    const bool* done = unlocked.get();
    co_await engine::until([done] { return *done; });
  }
  if (!menus::isLive(pick)) pick = s->buttons[0];
  h.doing("picking chips style " + pick->name());
  h.tapObject(pick->path());
}
