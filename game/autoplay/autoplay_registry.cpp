#include "game/autoplay/autoplay_player.h"
#include "game/stations/claw/claw_player.h"
#include "game/stations/washing/washing_player.h"

// Every scene's player, by scene name, sorted.
void registerAutoplayPlayers() {
  auto& r = AutoplayRegistry::global();
  r.add<WashingPlayer>("4. Washing Potatoes(Factory)");
  r.add<ClawPlayer>("5. MiniGame");
}
