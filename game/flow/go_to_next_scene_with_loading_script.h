#pragma once
#include "game/flow/scene_change_button.h"
#include "game/flow/scene_target.h"

/// A scene-number button: a click bursts, fades and goes through the loading screen.
class GoToNextSceneWithLoadingScript : public SceneChangeButton {
 public:
  SPUD_FIELD(SceneTarget, sceneNumber);

 protected:
  void load() override;
};
