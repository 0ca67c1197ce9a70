#include "game/autoplay/autoplay_player.h"
#include "game/flow/loading_bar_player.h"
#include "game/stations/claw/claw_player.h"
#include "game/stations/cutting/cutting_player.h"
#include "game/stations/farm/farm_player.h"
#include "game/stations/peeling/peeling_player.h"
#include "game/stations/washing/washing_player.h"

// Every scene's player, by scene name, sorted.
void registerAutoplayPlayers() {
  auto& r = AutoplayRegistry::global();
  r.add<FarmPlayer>("3. FarmingPotatoes");
  r.add<WashingPlayer>("4. Washing Potatoes(Factory)");
  r.add<ClawPlayer>("5. MiniGame");
  r.add<PeelingPlayer>("6. PeelingPotatoesScene");
  r.add<CuttingPlayer>("8. Cutting Scene");
  r.add<LoadingBarPlayer>("Fb Ad");
  r.add<LoadingBarPlayer>("LoadingScene");
}
