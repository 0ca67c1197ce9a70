/*
 * Waits until the home button is live, which FinalScript allows only after its slide and fade, and
 * then taps it.
 */
#include "game/menus/final_player.h"

#include "game/menus/final_script.h"
#include "game/menus/menu_buttons.h"

engine::Task FinalPlayer::play(Hands& h, const AutoplayChoices&) {
  auto* s = engine::mainCameraObject()->script<FinalScript>();
  h.doing("waiting for the home button");
  co_await engine::until([s] { return menus::isLive(s->homeButton); });
  h.tapObject(s->homeButton->path());
}
