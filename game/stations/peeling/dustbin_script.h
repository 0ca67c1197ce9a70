#pragma once
#include "engine/script_api.h"
#include "game/flow/run_static.h"

/// Sits on the dustbin and answers a falling piece of skin with one sound.
class DustbinScript : public engine::Script {
 public:
  SPUD_LIST_SIZES({"potatoSkin", 12});
  SPUD_FIELD(std::vector<engine::GameObject*>, potatoSkin);
  SPUD_FIELD(engine::SoundClip, dustbinSound);

  /// Set by the peeler for each piece it peels; cleared when a piece lands.
  SPUD_RUN_STATIC(bool, potatoPeeled, false);

  void update() override;
};
