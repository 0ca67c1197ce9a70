#pragma once
#include <vector>

#include "engine/script_api.h"

class PlantingPotato;

/// The field's part of the farm: the shovel digs the trenches, the bunches are planted,
/// the shovel covers them, the can waters them, the plants grow and the shovel digs the
/// potatoes up. Each step is one sequence a drop starts; a phase's last spot begins the
/// next phase.
class FarmField {
 public:
  explicit FarmField(PlantingPotato& farm) : farm_(farm) {}

  /// Remembers where the tools rest, at scene start.
  void start();
  /// One scoop of the shovel into the front spot (digging, covering or the harvest).
  engine::Task shovelStep();
  /// The bunch flies over its hole and its potatoes drop in.
  engine::Task plantStep(engine::GameObject* bunch);
  /// The can waters the front spot.
  engine::Task waterStep();
  /// The plants have grown: the shovel takes a press again, for the harvest.
  void beginHarvest();

  engine::Vec3 shovelHome;
  engine::Vec3 canHome;

 private:
  struct Scoop;
  static const Scoop kDig, kCover;
  engine::Task scoop(const Scoop& how);
  void beginPlanting();
  void beginCovering();
  void beginWatering();
  void beginGrowing();
  /// The front trench soil's place, where the tools work.
  engine::Vec3 T() const;
  void setShovelOrders(int shovelOrder, int soilOrder);
  void phaseFanfare();

  PlantingPotato& farm_;
};
