/*
 * Parents each dropped potato to the first empty slot of its bucket, and takes a bucket out of
 * play when its last slot fills, until none is left and the truck's sequence starts.
 */
#include "game/stations/farm/farm_buckets.h"

#include "game/stations/farm/planting_potato.h"

using namespace engine;

void FarmBuckets::begin() {
  farm_.setIdleAll(farm_.potatos, true);
  farm_.phase = PlantingPotato::Phase::FillingBuckets;
}

void FarmBuckets::intoBucket(GameObject& potato, size_t i) {
  PlantingPotato& f = farm_;
  GameObject& b = *f.bucket[i];
  const int slots = f.maxPotatoBunchCount;
  auto taken = [&b](int slot) { return b.child(size_t(slot)) && b.child(size_t(slot))->childCount() > 0; };
  int slot = 0;
  while (slot < slots && taken(slot)) ++slot;
  if (slot >= slots || !b.child(size_t(slot))) {
    // No room after all: the potato goes back where it was picked up rather than hang.
    f.OnTouchEnded();
    return;
  }
  f.takeOver();
  // Hidden before the erase below, which would otherwise leave a full bucket's indicator showing.
  for (GameObject* bi : f.bucketIndicator) f.show(bi, false);
  f.celebrateStep(b.position());
  potato.setParent(b.child(size_t(slot)));
  potato.setLocalPosition({0, 0, 0});
  f.setLayer(potato, SortingLayer::Default);
  f.removeFrom(f.potatos, &potato);
  // The three lists share index i, so a full bucket leaves them together; with maxPotatoBunchCount
  // at 3, that happens when slot 2 is taken.
  if (slot == slots - 1) {
    f.bucket.erase(f.bucket.begin() + long(i));
    if (i < f.bucketCollider.size()) f.bucketCollider.erase(f.bucketCollider.begin() + long(i));
    if (i < f.bucketIndicator.size()) f.bucketIndicator.erase(f.bucketIndicator.begin() + long(i));
    if (f.bucket.empty()) return f.startSequence(f.truck_.comes());
  }
  f.setIdleAll(f.potatos, true);
  f.stop = false;
}
