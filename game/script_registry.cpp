#include "game/script_registry.h"

#include "engine/scene/script_registry.h"
#include "game/ads/mob_ads_network.h"
#include "game/audio/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/go_to_next_scene_with_loading_script.h"
#include "game/flow/loading_scene.h"
#include "game/flow/screen_fader.h"
#include "game/stations/claw/mini_game_script.h"
#include "game/stations/washing/cleaning_script.h"

// Every script class of the game, by the name scene files use, sorted.
void registerGameScripts() {
  auto& r = engine::ScriptRegistry::global();
  r.add<CleaningScript>("CleaningScript");
  r.add<GameManager>("GameManager");
  r.add<GoToNextSceneWithLoadingScript>("GoToNextSceneWithLoadingScript");
  r.add<LoadingScene>("LoadingScene");
  r.add<MiniGameScript>("MiniGameScript");
  r.add<MobAdsNetwork>("MobAdsNetwork");
  r.add<ScreenFader>("ScreenFader");
  r.add<SoundManager>("SoundManager");
}
