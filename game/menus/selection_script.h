#pragma once
#include "engine/script_api.h"
#include "game/flow/factory_map.h"
#include "game/flow/run_static.h"

/// The stage selection. The farm records here that it has been played through.
class SelectionScript : public engine::Script {
 public:
  /// Laid out for the rewarded unlock, which drives them; this script only carries them.
  SPUD_FIELD(engine::GameObject*, factoryTitle);
  SPUD_FIELD(engine::GameObject*, factorybutton);
  /// The stations in order: the farm ticked once done, the place to carry on at glowing,
  /// and a tap there carries on (in the factory once its door is open).
  SPUD_FIELD(FactoryMap*, map);
  SPUD_FIELD(engine::Vec2, mapSpot);

  SPUD_RUN_STATIC(bool, farmingComplete, false);

  void start() override;
  /// The back key leads to the main menu, asked again in every frame it is held.
  void update() override;
};
