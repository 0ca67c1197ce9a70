/*
 * Goes through the menu in a fixed order: the leave question, the shelf, the settings if any were
 * asked for, then play. After a tap that opens or closes something it waits for the screen to
 * follow, so that the next tap finds its button.
 */
#include "game/menus/main_menu_player.h"

#include "game/menus/main_menu.h"
#include "game/menus/menu_buttons.h"
#include "game/parents/grown_up_player.h"

namespace {
const char* const kStayButton = "ExitConfirm/ExitPopBg/NoButton";
}  // namespace

engine::Task MainMenuPlayer::play(Hands& h, const AutoplayChoices& c) {
  auto* menu = engine::mainCameraObject()->script<MainMenu>();
  if (!menus::isLive(menu->button)) {
    h.doing("waiting for the play button");
    co_await engine::until([menu] { return menus::isLive(menu->button); });
  }
  // The power button asks whether to leave; a child who taps it says no and plays on.
  h.doing("asking to leave with the power button, and saying no");
  h.tapObject(menu->exit->path());
  co_await h.idle();
  // The question's button can take the tap only once it is live, so wait for that and not just for
  // the first tap to finish.
  co_await engine::until([] { return menus::isLive(engine::find(kStayButton)); });
  h.tapObject(kStayButton);
  co_await h.idle();
  co_await engine::until([menu] { return menus::isLive(menu->button); });
  h.doing("looking at the shelf, and closing it");
  h.tapObject("ShelfButton");
  co_await h.idle();
  co_await engine::until([] { return engine::find("Shelf/Board/CloseButton")->activeInTree(); });
  h.tapObject("Shelf/Board/CloseButton");
  co_await h.idle();
  if (!c.settings.empty()) {
    // `done` stays owned here for the whole wait, which keeps the raw pointer read by the lambda
    // valid.
    auto done = setSwitchesAsAGrownUp(h, c.settings);
    const bool* ready = done.get();
    co_await engine::until([ready] { return *ready; });
  }
  h.doing("pressing play");
  h.tapObject(menu->button->path());
}
