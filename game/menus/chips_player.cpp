#include "game/menus/chips_player.h"

#include "game/menus/menu_buttons.h"
#include "game/menus/select_chips.h"

engine::Task ChipsPlayer::play(Hands& h, const AutoplayChoices& c) {
  auto* s = engine::mainCameraObject()->script<SelectChips>();
  size_t wanted = size_t(c.chips) < s->buttons.size() ? size_t(c.chips) : 0;
  engine::GameObject* pick = s->buttons[wanted];
  h.doing("picking chips style " + std::to_string(wanted));
  co_await engine::until([pick] { return menus::isLive(pick); });
  h.tapObject(pick->path());
}
