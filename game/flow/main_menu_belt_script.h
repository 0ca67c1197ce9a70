#pragma once
#include "game/flow/conveyor_recycler.h"

/// A belt recycler, items 4.5 units apart (the main menu's conveyor).
class MainMenuBeltScript : public ConveyorRecycler {
 public:
  MainMenuBeltScript() : ConveyorRecycler("belt", 4.5f, false) {}
  std::vector<engine::GameObject*>& belt = row_;
};
