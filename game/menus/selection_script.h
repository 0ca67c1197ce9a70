#pragma once
#include "engine/script_api.h"
#include "game/flow/run_static.h"

/// The stage selection. The farm records here that it has been played through.
class SelectionScript : public engine::Script {
 public:
  /// Laid out for the rewarded unlock, which drives them; this script only carries them.
  SPUD_FIELD(engine::GameObject*, factoryTitle);
  SPUD_FIELD(engine::GameObject*, factorybutton);

  SPUD_RUN_STATIC(bool, farmingComplete, false);

  void start() override;
  /// The back key leads to the main menu, asked again in every frame it is held.
  void update() override;
};
