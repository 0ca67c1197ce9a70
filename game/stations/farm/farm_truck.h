#pragma once
#include "engine/script_api.h"

class PlantingPotato;

/// The truck's part of the farm: it backs up to the buckets, takes them on and drives
/// off, which ends the station.
class FarmTruck {
 public:
  explicit FarmTruck(PlantingPotato& farm) : farm_(farm) {}

  /// The shovel and the can fade away and the truck backs up to the buckets.
  engine::Task comes();
  /// A carried bucket touches the truck's bed: it is loaded; the last one sends it off.
  void load(engine::GameObject& bucket);

 private:
  engine::Task leaves();
  void runTyres(const char* state);

  PlantingPotato& farm_;
};
