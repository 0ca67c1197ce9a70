#pragma once
#include "game/flow/scene_change_button.h"

/// The button to the ad scene "Fb Ad": bursts, fades and loads it straight away.
class LoadAdScene : public SceneChangeButton {
 public:
  SPUD_OPTIONAL(bool, showAdNext, false);  ///< scene data only; nothing reads it

 protected:
  void load() override;
};
