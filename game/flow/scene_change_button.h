#pragma once
#include "engine/script_api.h"

/// What both scene-change buttons share: a click bursts, covers the screen, waits the
/// fader's speed in real seconds and then loads. The first click wins: from the fade on
/// the scene is leaving and answers no button (World::beginLeaving), so no second click
/// comes before the next scene is installed.
class SceneChangeButton : public engine::Script {
 public:
  SPUD_OPTIONAL(engine::ParticleEmitter*, hit);

  void start() override;
  void GoToNextScene();
  engine::Task NextScene();

 protected:
  /// The load that ends the fade.
  virtual void load() = 0;
};
