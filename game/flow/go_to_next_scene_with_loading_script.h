#pragma once
#include "game/flow/scene_change_button.h"

/// A scene-number button: a click bursts, fades and goes through the loading screen.
class GoToNextSceneWithLoadingScript : public SceneChangeButton {
 public:
  SPUD_FIELD(int, sceneNumber, 0);

 protected:
  void load() override;
};
