#pragma once
#include "game/flow/conveyor_recycler.h"

/// A belt recycler, items 8.15 units apart (placed by scene set-up).
class StopperScript : public ConveyorRecycler {
 public:
  StopperScript() : ConveyorRecycler("belt", 8.15f, true) {}
  std::vector<engine::GameObject*>& belt = row_;
};
