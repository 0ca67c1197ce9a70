#pragma once
#include <cstddef>

#include "engine/script_api.h"

class PlantingPotato;

/// The buckets' part of the farm: the harvested potatoes go into the buckets' slots;
/// the last full bucket calls the truck.
class FarmBuckets {
 public:
  explicit FarmBuckets(PlantingPotato& farm) : farm_(farm) {}

  /// The potatoes wait to be carried into the buckets.
  void begin();
  /// A carried potato touches bucket `i`: into its first free slot, or back where it was
  /// picked up when the bucket has none.
  void intoBucket(engine::GameObject& potato, size_t i);

 private:
  PlantingPotato& farm_;
};
