#pragma once
#include "game/flow/conveyor_recycler.h"

/// A belt recycler, items 4.5 units apart (placed by scene set-up).
class beltScript : public ConveyorRecycler {
 public:
  beltScript() : ConveyorRecycler("belt", 4.5f, false) {}
  std::vector<engine::GameObject*>& belt = row_;
};
