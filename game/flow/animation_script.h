#pragma once
#include <functional>

#include "engine/script_api.h"

/// Receives animation events and hands them on. The stations that wait for an event set
/// the matching hook when they start, so this room never knows them.
class AnimationScript : public engine::Script {
 public:
  static inline std::function<void()> onPlantGrown;
  static inline std::function<void()> onWaterFilled;

  AnimationScript();
  /// The plants' growth animation has ended.
  void plantGrown();
  /// The washing tank's fill animation has ended.
  void waterFilled();
};
