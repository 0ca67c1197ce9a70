#pragma once
#include <vector>

#include "engine/script_api.h"
#include "game/parents/back_key_layer.h"

/// Makes a panel of the scene a pop-up: while it is shown it is the top-most thing that
/// hears the pointer and the back key (nothing under it answers, ads included), and the
/// back key presses its back button, or does nothing where it has none (a question that
/// must be answered). Lives on an object that stays active; the panel comes and goes.
class PopUp : public engine::Script, public BackKeyLayer {
 public:
  SPUD_FIELD(engine::GameObject*, panel);
  SPUD_OPTIONAL(engine::GameObject*, backButton);

  void start() override;
  void onDestroy() override;
  bool takesAllInput() const override { return panel->activeInTree(); }
  void backPressed() override;
};
