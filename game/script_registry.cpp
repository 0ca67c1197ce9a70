#include "game/ads/ads_calling_script.h"
#include "game/ads/concent_and_policy.h"
#include "game/ads/mob_ads_network.h"
#include "game/ads/rate_us_script.h"
#include "game/ads/rewarded_video_script.h"
#include "game/audio/exit_pop_up.h"
#include "game/audio/sound_manager.h"
#include "game/audio/ui_effect_and_ads_script.h"
#include "game/flow/animation_script.h"
#include "game/flow/belt_script.h"
#include "game/flow/button_call.h"
#include "game/flow/game_manager.h"
#include "game/flow/go_to_next_scene_with_loading_script.h"
#include "game/flow/home_button.h"
#include "game/flow/idle_hint.h"
#include "game/flow/load_ad_scene.h"
#include "game/flow/loading_ad_script.h"
#include "game/flow/loading_scene.h"
#include "game/flow/main_menu_belt_script.h"
#include "game/flow/picture_card.h"
#include "game/flow/re_spawn_potatoes.h"
#include "game/flow/respawn_player.h"
#include "game/flow/screen_fader.h"
#include "game/flow/stopper_script.h"
#include "game/menus/final_script.h"
#include "game/menus/main_menu.h"
#include "game/menus/select_chips.h"
#include "game/menus/selection_script.h"
#include "game/parents/parental_gate.h"
#include "game/parents/parents_corner.h"
#include "game/parents/parents_switch.h"
#include "game/parents/settings.h"
#include "game/stations/claw/mini_game_script.h"
#include "game/stations/cutting/cutting_script.h"
#include "game/stations/cutting/handle_rotation.h"
#include "game/stations/farm/planting_potato.h"
#include "game/stations/frying/fry_chips_and_add_flavour.h"
#include "game/stations/packing/filling_scene.h"
#include "game/stations/peeling/dustbin_script.h"
#include "game/stations/peeling/peeling_potatoes_script.h"
#include "game/stations/truck/loading_script.h"
#include "game/stations/washing/cleaning_script.h"
#include "engine/engine.h"
#include "engine/scene/script_registry.h"
#include "game/script_registry.h"

// Every script class of the game, by the name scene files use, sorted (case aside).
void registerGameScripts() {
  engine::Engine::setOnSceneOpening([](engine::Engine& eng) { Settings::apply(eng); });
  auto& r = engine::ScriptRegistry::global();
  r.add<AdsCallingScript>("AdsCallingScript");
  r.add<AnimationScript>("AnimationScript");
  r.add<beltScript>("beltScript");
  r.add<ButtonCall>("ButtonCall");
  r.add<CleaningScript>("CleaningScript");
  r.add<ConcentAndPolicy>("ConcentAndPolicy");
  r.add<CuttingScript>("CuttingScript");
  r.add<DustbinScript>("DustbinScript");
  r.add<ExitPopUp>("ExitPopUp");
  r.add<FillingScene>("FillingScene");
  r.add<FinalScript>("FinalScript");
  r.add<FryChipsAndAddFlavour>("FryChipsAndAddFlavour");
  r.add<GameManager>("GameManager");
  r.add<GoToNextSceneWithLoadingScript>("GoToNextSceneWithLoadingScript");
  r.add<handleRotation>("handleRotation");
  r.add<HomeButton>("HomeButton");
  r.add<IdleHint>("IdleHint");
  r.add<LoadAdScene>("LoadAdScene");
  r.add<LoadingAdScript>("LoadingAdScript");
  r.add<LoadingScene>("LoadingScene");
  r.add<LoadingScript>("LoadingScript");
  r.add<MainMenu>("MainMenu");
  r.add<MainMenuBeltScript>("MainMenuBeltScript");
  r.add<MiniGameScript>("MiniGameScript");
  r.add<MobAdsNetwork>("MobAdsNetwork");
  r.add<ParentalGate>("ParentalGate");
  r.add<ParentsCorner>("ParentsCorner");
  r.add<ParentsSwitch>("ParentsSwitch");
  r.add<PeelingPotatoesScript>("PeelingPotatoesScript");
  r.add<PictureCard>("PictureCard");
  r.add<PlantingPotato>("PlantingPotato");
  r.add<RateUsScript>("RateUsScript");
  r.add<RespawnPlayer>("RespawnPlayer");
  r.add<ReSpawnPotatoes>("ReSpawnPotatoes");
  r.add<RewardedVideoScript>("RewardedVideoScript");
  r.add<ScreenFader>("ScreenFader");
  r.add<SelectChips>("SelectChips");
  r.add<SelectionScript>("SelectionScript");
  r.add<SoundManager>("SoundManager");
  r.add<StopperScript>("StopperScript");
  r.add<UIEffectAndAdsScript>("UIEffectAndAdsScript");
}

void resetRunStatics() {
  GameManager::resetStatics();
  MobAdsNetwork::resetStatics();
  LoadingScene::SceneNumber = 0;
  LoadingScene::showVideoAd = false;
  LoadingAdScript::SceneNumber = 0;
  LoadingAdScript::showVideoAd = false;
}
