#include "game/autoplay/autoplay_player.h"
#include "game/flow/loading_bar_player.h"
#include "game/menus/chips_player.h"
#include "game/menus/final_player.h"
#include "game/menus/main_menu_player.h"
#include "game/menus/selection_player.h"
#include "game/stations/claw/claw_player.h"
#include "game/stations/cutting/cutting_player.h"
#include "game/stations/farm/farm_player.h"
#include "game/stations/frying/frying_player.h"
#include "game/stations/packing/packing_player.h"
#include "game/stations/peeling/peeling_player.h"
#include "game/stations/truck/truck_player.h"
#include "game/stations/washing/washing_player.h"

// Every scene's player, by scene name, sorted.
void registerAutoplayPlayers() {
  auto& r = AutoplayRegistry::global();
  r.add<MainMenuPlayer>("1. MainMenu Scene");
  r.add<PackingPlayer>("10. PackingScene");
  r.add<TruckPlayer>("11. LoadingPackage Scene");
  r.add<FinalPlayer>("12. Final Scene");
  r.add<SelectionPlayer>("2. Selection Scene");
  r.add<FarmPlayer>("3. FarmingPotatoes");
  r.add<WashingPlayer>("4. Washing Potatoes(Factory)");
  r.add<ClawPlayer>("5. MiniGame");
  r.add<PeelingPlayer>("6. PeelingPotatoesScene");
  r.add<ChipsPlayer>("7. PotatoSelection");
  r.add<CuttingPlayer>("8. Cutting Scene");
  r.add<FryingPlayer>("9. Frying Scene");
  r.add<LoadingBarPlayer>("Fb Ad");
  r.add<LoadingBarPlayer>("LoadingScene");
}
