#pragma once
#include "game/ads/mob_ads_network.h"
#include "game/flow/game_manager.h"
#include "game/flow/loading_ad_script.h"
#include "game/flow/loading_scene.h"
#include "game/script_registry.h"

namespace test {

/// A new run's statics (every SPUD_RUN_STATIC), for the start of every test that plays.
inline void resetFlowStatics() { resetRunStatics(); }

}  // namespace test
