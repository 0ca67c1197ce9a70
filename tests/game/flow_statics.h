#pragma once
#include "game/ads/mob_ads_network.h"
#include "game/flow/game_manager.h"
#include "game/flow/loading_ad_script.h"
#include "game/flow/loading_scene.h"

namespace test {

/// A new run's statics, for the start of every test that plays the flow scenes.
inline void resetFlowStatics() {
  GameManager::resetStatics();
  MobAdsNetwork::resetStatics();
  LoadingScene::SceneNumber = 0;
  LoadingScene::showVideoAd = false;
  LoadingAdScript::SceneNumber = 0;
  LoadingAdScript::showVideoAd = false;
}

}  // namespace test
