#pragma once
#include "engine/script_api.h"

/// A scene-number button: a click bursts, fades and goes through the loading screen.
class GoToNextSceneWithLoadingScript : public engine::Script {
 public:
  SPUD_FIELD(int, sceneNumber, 0);
  SPUD_OPTIONAL(engine::ParticleEmitter*, hit);

  void start() override;
  void GoToNextScene();
  engine::Task NextScene();
};
