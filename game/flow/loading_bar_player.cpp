/*
 * Finds the bar script on the main camera object and waits for its barFilled flag; without one it
 * reports what it was looking for and ends.
 */
#include "game/flow/loading_bar_player.h"

#include "game/flow/loading_bar_script.h"

engine::Task LoadingBarPlayer::play(Hands& hands, const AutoplayChoices&) {
  auto* cam = engine::mainCameraObject();
  auto* bar = cam ? cam->script<LoadingBarScript>() : nullptr;
  if (!bar) {
    hands.doing("looking for the loading bar on the Main Camera");
    co_return;
  }
  hands.doing("waiting for the loading bar to fill");
  co_await engine::until([bar] { return bar->barFilled; });
  hands.doing("waiting for the scene after the full bar to load");
}
