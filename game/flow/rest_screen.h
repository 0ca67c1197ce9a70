#pragma once
#include "engine/script_api.h"
#include "game/parents/back_key_layer.h"

/// Time for a rest: the play-time limit is reached. A yawning potato and a clock over the
/// whole screen, a soft sound, and nothing answers but the grown-ups' button, whose gate
/// ends the rest; a later day on the device's clock ends it too.
class RestScreen : public engine::Script, public BackKeyLayer {
 public:
  SPUD_FIELD(engine::GameObject*, veil);
  SPUD_FIELD(engine::GameObject*, grownUpsButton);
  SPUD_FIELD(engine::SoundClip, restSound);

  void init() override;
  void update() override;
  void onDestroy() override;

  bool takesAllInput() const override;
  /// The back key waits with the rest.
  void backPressed() override {}

  /// Shows the rest; it closes by itself once the rest is over.
  void open();
  bool isOpen() const { return veil->activeInTree(); }
};
