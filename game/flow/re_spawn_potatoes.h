#pragma once
#include "game/flow/conveyor_recycler.h"

/// The potato row of the claw mini-game, 3 units apart; a caught potato leaves the row.
class ReSpawnPotatoes : public ConveyorRecycler {
 public:
  ReSpawnPotatoes() : ConveyorRecycler("potatoes", 3.0f, true) {}
  std::vector<engine::GameObject*>& potatoes = row_;

  /// Takes the first entry equal to `potato` out of the row for good.
  void RemovePotato(engine::GameObject* potato);
};
