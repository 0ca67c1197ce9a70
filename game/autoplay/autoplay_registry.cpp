#include "game/autoplay/autoplay_player.h"

// Every scene's player, by scene name, sorted.
void registerAutoplayPlayers() {
  [[maybe_unused]] auto& r = AutoplayRegistry::global();
}
