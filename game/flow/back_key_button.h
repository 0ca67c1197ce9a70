#pragma once
#include "engine/script_api.h"

/// The back key presses this object's button, whenever a click on it would answer: a
/// menu's way back that the key takes too.
class BackKeyButton : public engine::Script {
 public:
  void update() override;
};
