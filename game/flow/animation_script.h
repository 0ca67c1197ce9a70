#pragma once
#include <functional>

#include "engine/script_api.h"
#include "game/flow/run_static.h"

/// Receives animation events and hands them on. The stations that wait for an event set
/// the matching hook when they start, so this room never knows them.
class AnimationScript : public engine::Script {
 public:
  SPUD_RUN_STATIC(std::function<void()>, onPlantGrown, nullptr);
  SPUD_RUN_STATIC(std::function<void()>, onWaterFilled, nullptr);

  AnimationScript();
  /// The plants' growth animation has ended.
  void plantGrown();
  /// The washing tank's fill animation has ended.
  void waterFilled();
};
