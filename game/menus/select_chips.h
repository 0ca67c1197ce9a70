#pragma once
#include "engine/script_api.h"

/// The chips style selection: the style the later stations shape, fry and pack.
class SelectChips : public engine::Script {
 public:
  /// 0 potato sticks, 1 tortilla (triangle) chips, 2 round potato chips.
  static inline int choice = 0;

  static void resetStatics();
};
