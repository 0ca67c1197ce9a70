#include "game/autoplay/autoplay_player.h"
#include "game/stations/cutting/cutting_player.h"
#include "game/stations/peeling/peeling_player.h"

// Every scene's player, by scene name, sorted.
void registerAutoplayPlayers() {
  auto& r = AutoplayRegistry::global();
  r.add<PeelingPlayer>("6. PeelingPotatoesScene");
  r.add<CuttingPlayer>("8. Cutting Scene");
}
