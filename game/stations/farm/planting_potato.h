#pragma once
#include <vector>

#include "game/flow/level_script.h"
#include "game/flow/run_static.h"
#include "game/stations/farm/farm_buckets.h"
#include "game/stations/farm/farm_field.h"
#include "game/stations/farm/farm_truck.h"

/// The farm: dig six trenches, plant, cover, water, let the plants grow, dig the potatoes
/// up, fill the buckets and load them onto the truck. This script holds what the scene
/// binds, the phase and the pointer; the field, the buckets and the truck play their parts.
class PlantingPotato : public LevelScript {
 public:
  SPUD_LIST_SIZES({"trenchSoil", 6}, {"soil", 6}, {"trench", 6}, {"indicator", 6}, {"potatoBunch", 6}, {"plant", 6},
                  {"potatos", 18}, {"bucket", 3}, {"bucketCollider", 3}, {"bucketIndicator", 3}, {"bucketInTruck", 3},
                  {"trenchSoilR", 6}, {"trenchR", 6}, {"soilR", 6}, {"indicatorR", 6}, {"potatoBunchR", 6},
                  {"bucketR", 3});
  PlantingPotato() : LevelScript({.hidesBanner = true, .armsInterstitial = false}) {}

  /// Set by the plants' growth animation (through AnimationScript), consumed each frame.
  SPUD_RUN_STATIC(bool, plantGrown, false);

  SPUD_FIELD(engine::GameObject*, shovel);
  SPUD_FIELD(engine::GameObject*, shovelCollider);
  SPUD_FIELD(engine::GameObject*, soilOnShovel);
  SPUD_FIELD(engine::GameObject*, waterCan);
  SPUD_FIELD(std::vector<engine::GameObject*>, trenchSoil);
  SPUD_FIELD(std::vector<engine::GameObject*>, soil);
  SPUD_FIELD(std::vector<engine::GameObject*>, trench);
  SPUD_FIELD(std::vector<engine::GameObject*>, indicator);
  SPUD_FIELD(std::vector<engine::GameObject*>, potatoBunch);
  SPUD_FIELD(std::vector<engine::GameObject*>, plant);
  SPUD_FIELD(std::vector<engine::GameObject*>, potatos);
  SPUD_FIELD(std::vector<engine::GameObject*>, bucket);
  SPUD_FIELD(std::vector<engine::GameObject*>, bucketCollider);
  SPUD_FIELD(std::vector<engine::GameObject*>, bucketIndicator);
  SPUD_OPTIONAL(int, maxPotatoBunchCount, 3);
  SPUD_FIELD(engine::GameObject*, truck);
  SPUD_FIELD(engine::GameObject*, truckCol);
  SPUD_FIELD(engine::GameObject*, tyres);
  SPUD_FIELD(std::vector<engine::GameObject*>, bucketInTruck);
  SPUD_FIELD(engine::GameObject*, truckIndicator);
  SPUD_FIELD(std::vector<engine::GameObject*>, trenchSoilR);
  SPUD_FIELD(std::vector<engine::GameObject*>, trenchR);
  SPUD_FIELD(std::vector<engine::GameObject*>, soilR);
  SPUD_FIELD(std::vector<engine::GameObject*>, indicatorR);
  SPUD_FIELD(std::vector<engine::GameObject*>, potatoBunchR);
  SPUD_FIELD(std::vector<engine::GameObject*>, bucketR);
  SPUD_FIELD(engine::SoundClip, shovelSound);
  SPUD_FIELD(engine::SoundClip, showerSound);
  SPUD_FIELD(engine::SoundClip, truckReverseSound);
  SPUD_FIELD(engine::SoundClip, truckEngineSound);
  // So that every action answers with a sound: soil pouring off the shovel, a seed potato
  // dropping into its trench, the plants coming up.
  SPUD_OPTIONAL(engine::SoundClip, pourSound);
  SPUD_OPTIONAL(engine::SoundClip, plantSound);
  SPUD_OPTIONAL(engine::SoundClip, growSound);
  SPUD_FIELD(engine::ParticleEmitter*, soilPS);
  SPUD_FIELD(engine::ParticleEmitter*, waterPS);

  /// The farm's story in play order. Each begins in one place (see the parts); a press
  /// may take up what the phase works with, whenever the station is not busy.
  enum class Phase {
    Digging,         ///< the shovel digs the six trenches out
    Planting,        ///< a bunch of seed potatoes into each trench
    Covering,        ///< the shovel fills the trenches back in
    Watering,        ///< the can waters each spot
    Growing,         ///< the plants come up by themselves
    Harvest,         ///< the shovel digs the potatoes up
    FillingBuckets,  ///< the potatoes into the buckets
    TruckComing,     ///< the truck backs up to the buckets
    LoadingTruck,    ///< the buckets onto the truck
    TruckLeaving,    ///< the truck drives off; then the next button
  };
  /// The phase's name, for the players' and tests' messages.
  static const char* nameOf(Phase p);

  void OnTouchBegin() override;
  void OnTouchMoved() override;
  void OnTouchEnded() override;
  Hint currentHint() const override;
  /// Refills the working lists from their full copies.
  void resetValues();

  // Run-time state; the players and the tests read it.
  Phase phase = Phase::Digging;
  /// Whether the shovel works in this phase (digging, covering, the harvest).
  bool shovelPhase() const { return phase == Phase::Digging || phase == Phase::Covering || phase == Phase::Harvest; }
  /// The shovel's target: the trench soil while digging, the heaps while covering.
  engine::GameObject* shovelTarget() const;

 protected:
  void startLevel() override;
  void updateLevel() override;

 private:
  friend class FarmField;
  friend class FarmBuckets;
  friend class FarmTruck;

  static bool isIn(const std::vector<engine::GameObject*>& list, const engine::GameObject* o);
  static void removeFrom(std::vector<engine::GameObject*>& list, const engine::GameObject* o);
  static void show(engine::GameObject* o, bool on);
  static void setIdleAll(const std::vector<engine::GameObject*>& list, bool on);
  /// The station takes a carried object over: the later release does nothing.
  void takeOver() { selectedItem = nullptr; }

  FarmField field_{*this};
  FarmBuckets buckets_{*this};
  FarmTruck truck_{*this};
};
