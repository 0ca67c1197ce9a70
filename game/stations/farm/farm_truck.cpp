/*
 * Brings the truck in, swaps each carried bucket for the next object in bucketInTruck, and drives
 * off when that list runs out. The comes() sequence follows the last filled bucket and opens the
 * loading phase. After that load() answers each drop, and the final one starts leaves(), which
 * records the station as complete.
 */
#include "game/stations/farm/farm_truck.h"

#include "game/audio/sound_manager.h"
#include "game/flow/list_front.h"
#include "game/menus/selection_script.h"
#include "game/stations/farm/planting_potato.h"

using namespace engine;
using Phase = PlantingPotato::Phase;

namespace {
// Parked above the buckets, not over them.
constexpr Vec3 kTruckParked{2.0f, -1.2f, 0.0f};
constexpr Vec3 kTruckGone{7.2f, -1.2f, 0.0f};
}  // namespace

// The truck backs up to the buckets once the shovel and the can have faded away.
Task FarmTruck::comes() {
  PlantingPotato& f = farm_;
  f.phase = Phase::TruckComing;
  sounds::cheer();
  // Filling took the buckets off the list; this refills it from bucketR so there are buckets to
  // load.
  f.resetValues();
  tweens().fade(*f.shovel, 0, 0.5f);
  // Both fades last half a second, so waiting for the second covers the first.
  co_await tweens().fade(*f.waterCan, 0, 0.5f);
  runTyres("tyreAntiClockwiseAnimation");
  sounds::loop(f.truckReverseSound);
  co_await tweens().move(*f.truck, kTruckParked, 3);
  sounds::stopLoop();
  f.setIdle(f.tyres, false);
  f.setIdleAll(f.bucket, true);
  f.phase = Phase::LoadingTruck;
  f.stop = false;
}

void FarmTruck::load(GameObject& item) {
  PlantingPotato& f = farm_;
  f.show(f.truckIndicator, false);
  item.setActive(false);
  f.show(front(f.bucketInTruck), true);
  f.celebrateStep(f.truckCol->position());
  popFront(f.bucketInTruck);
  f.removeFrom(f.bucket, &item);
  f.takeOver();
  // The end depends on bucketInTruck, not on bucket: with three entries, the third load sends the
  // truck off.
  if (!f.bucketInTruck.empty()) {
    f.setIdleAll(f.bucket, true);
    f.stop = false;
    return;
  }
  f.stop = true;
  f.phase = Phase::TruckLeaving;
  f.startSequence(leaves());
}

Task FarmTruck::leaves() {
  PlantingPotato& f = farm_;
  runTyres("tyreClockwiseAnimation");
  sounds::loop(f.truckEngineSound);
  co_await tweens().move(*f.truck, kTruckGone, 3);
  sounds::stopLoop();
  f.setIdle(f.tyres, false);
  SelectionScript::farmingComplete = true;
  Prefs::setInt("level1Completed", 1);
  f.TaskComplete();
  co_await f.nextScene();
}

void FarmTruck::runTyres(const char* state) {
  if (!farm_.tyres->animator()) return;
  farm_.tyres->animator()->play(state);
  farm_.setIdle(farm_.tyres, true);
}
