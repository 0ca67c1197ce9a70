#include "game/autoplay/autoplay_player.h"
#include "game/flow/loading_bar_player.h"

// Every scene's player, by scene name, sorted.
void registerAutoplayPlayers() {
  auto& r = AutoplayRegistry::global();
  r.add<LoadingBarPlayer>("Fb Ad");
  r.add<LoadingBarPlayer>("LoadingScene");
}
