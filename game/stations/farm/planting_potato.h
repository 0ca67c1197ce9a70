#pragma once
#include <vector>

#include "game/flow/level_script.h"
#include "game/flow/run_static.h"

/// The farm field: dig six trenches, plant, cover, water, let the plants grow, dig the
/// potatoes up, fill the buckets and load them onto the truck.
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

  void OnTouchBegin() override;
  void OnTouchMoved() override;
  void OnTouchEnded() override;
  Hint currentHint() const override;
  /// Refills the working lists from their full copies.
  void resetValues();

  // Run-time state. The flags say what a press may take up now; the players and the tests
  // read them, and the phases set them as they begin.
  engine::Vec3 prevPosition;  ///< the shovel's home
  engine::Vec3 prePosition;   ///< the water can's home
  bool useShovel = false;
  bool digTrench = false;
  bool plantPotatos = false;
  bool useWaterCan = false;
  bool pickPotatoes = false;
  bool putPotatos = false;
  bool putBucket = false;
  int value = 0;  ///< the bucket slot being looked at

 protected:
  void startLevel() override;
  void updateLevel() override;

 private:
  static bool isIn(const std::vector<engine::GameObject*>& list, const engine::GameObject* o);
  static void setIdleAll(const std::vector<engine::GameObject*>& list, bool on);
  /// The station takes a carried object over: the later release does nothing.
  void takeOver() { selectedItem = nullptr; }
  engine::Vec3 T() const;
  void setShovelOrders(int shovelOrder, int soilOrder);
  void phaseFanfare();

  // The phases in play order (see the .cpp) and the steps a drop starts.
  struct Scoop;
  static const Scoop kDig, kCover;
  engine::Task shovelStep();
  engine::Task scoop(const Scoop& how);
  void beginPlanting();
  engine::Task plantStep(engine::GameObject* bunch);
  void beginCovering();
  void beginWatering();
  engine::Task waterStep();
  void beginGrowing();
  void beginHarvest();
  void beginFillingBuckets();
  void intoBucket(engine::GameObject& potato, size_t i);
  engine::Task truckComes();
  void ontoTruck(engine::GameObject& item);
  engine::Task truckLeaves();
  void runTyres(const char* state);
};
