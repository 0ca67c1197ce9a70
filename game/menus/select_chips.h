#pragma once
#include "engine/script_api.h"
#include "game/flow/run_static.h"

/// The chips style selection: the style the later stations shape, fry and pack.
class SelectChips : public engine::Script {
 public:
  SPUD_LIST_SIZES({"buttons", 3}, {"titles", 3});
  SPUD_FIELD(std::vector<engine::GameObject*>, buttons);
  SPUD_FIELD(std::vector<engine::GameObject*>, titles);

  /// 0 potato sticks, 1 tortilla (triangle) chips, 2 round potato chips.
  SPUD_RUN_STATIC(int, choice, 0);

  void start() override;
  /// Picks a style; after one pick no other style can be picked in this visit.
  void SelectChipsStyle(int i);
};
