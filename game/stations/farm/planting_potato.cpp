/*
 * Turns touches into the station's steps. A press picks up the kind of item the phase allows, a
 * move tests it against its target and hands a hit to the field, the buckets or the truck, and a
 * release without a hit puts it back. Those parts change the phase and clear stop when the player
 * may act again. They also take finished entries off the working lists, so the front entries are
 * the next work, and resetValues refills some of those lists between phases.
 */
#include "game/stations/farm/planting_potato.h"

#include <algorithm>

#include "game/flow/animation_script.h"
#include "game/flow/list_front.h"

using namespace engine;

const char* PlantingPotato::nameOf(Phase p) {
  switch (p) {
    case Phase::Digging: return "digging";
    case Phase::Planting: return "planting";
    case Phase::Covering: return "covering";
    case Phase::Watering: return "watering";
    case Phase::Growing: return "growing";
    case Phase::Harvest: return "harvest";
    case Phase::FillingBuckets: return "filling buckets";
    case Phase::TruckComing: return "truck coming";
    case Phase::LoadingTruck: return "loading the truck";
    case Phase::TruckLeaving: return "truck leaving";
  }
  return "?";
}

bool PlantingPotato::isIn(const std::vector<GameObject*>& list, const GameObject* o) {
  return std::find(list.begin(), list.end(), o) != list.end();
}

// Erases the first match and keeps the order of the rest; an object that is not listed changes
// nothing.
void PlantingPotato::removeFrom(std::vector<GameObject*>& list, const GameObject* o) {
  auto it = std::find(list.begin(), list.end(), o);
  if (it != list.end()) list.erase(it);
}

void PlantingPotato::show(GameObject* o, bool on) {
  if (o) o->setActive(on);
}

void PlantingPotato::setIdleAll(const std::vector<GameObject*>& list, bool on) {
  for (GameObject* o : list) setIdle(o, on);
}

// Covering takes soil from the heaps, while digging and the harvest both take it from the
// trenches.
GameObject* PlantingPotato::shovelTarget() const { return phase == Phase::Covering ? front(soil) : front(trenchSoil); }

void PlantingPotato::startLevel() {
  // The callback holds no pointer to the station: it raises a static flag, which updateLevel later
  // turns into the harvest.
  AnimationScript::onPlantGrown = [] { plantGrown = true; };
  stop = false;
  phase = Phase::Digging;
  field_.start();
}

void PlantingPotato::updateLevel() {
  if (!plantGrown) return;
  plantGrown = false;
  field_.beginHarvest();
}

void PlantingPotato::OnTouchBegin() {
  refreshLocation();
  if (stop) return;
  GameObject* hint = front(indicator);
  // On its way home after a phase's last spot the shovel has no spot left to dig: a press
  // on it then is ignored.
  if (shovelPhase() && hint && pickAt({shovel})) {
    pickUp(*shovel, hint);
    // At home the shovel lies turned by -90, so it is set upright for carrying.
    shovel->setRotation(0);
  } else if (phase == Phase::Planting && !potatoBunch.empty()) {
    if (GameObject* bunch = pickAt(potatoBunch)) {
      setIdleAll(potatoBunch, false);
      pickUp(*bunch, hint);
    }
  } else if (phase == Phase::Watering && pickAt({waterCan})) {
    pickUp(*waterCan, hint);
    waterCan->setRotation(0);
  } else if (phase == Phase::FillingBuckets && !potatos.empty()) {
    if (GameObject* potato = pickAt(potatos)) {
      setIdleAll(potatos, false);
      pickUp(*potato, nullptr);
      for (GameObject* b : bucketIndicator) show(b, true);
    }
  } else if (phase == Phase::LoadingTruck && !bucket.empty()) {
    if (GameObject* b = pickAt(bucket)) {
      setIdleAll(bucket, false);
      pickUp(*b, truckIndicator);
    }
  }
}

Hint PlantingPotato::currentHint() const {
  if (stop) return {};
  if (shovelPhase() && front(indicator)) return Hint::drag(shovel, shovelTarget(), shovelCollider);
  if (phase == Phase::Planting) return Hint::drag(front(potatoBunch), front(indicator));
  if (phase == Phase::Watering) return Hint::drag(waterCan, front(trenchSoil));
  if (phase == Phase::FillingBuckets && !bucketCollider.empty())
    return Hint::drag(front(potatos), bucketCollider.front());
  if (phase == Phase::LoadingTruck) return Hint::drag(front(bucket), truckCol);
  return {};
}

void PlantingPotato::OnTouchMoved() {
  if (!selectedItem) return;
  GameObject& item = *selectedItem;
  if (!dragSelected()) {
    lastPosition = item.position();
    return;
  }
  if (&item == shovel) {
    GameObject* target = shovelTarget();
    // A hit returns at once and leaves lastPosition alone, since the sequence now moves the
    // shovel.
    if (target && aimedAt(*shovelCollider, *target)) return startSequence(field_.shovelStep());
  } else if (isIn(potatoBunch, &item)) {
    if (front(indicator) && touches(*indicator.front())) return startSequence(field_.plantStep(&item));
  } else if (&item == waterCan) {
    // The can's box holds its spout.
    if (front(trenchSoil) && aimedAt(*waterCan, *trenchSoil.front())) return startSequence(field_.waterStep());
  } else if (isIn(potatos, &item)) {
    // Stops at the first bucket touched: intoBucket may erase from both lists, so the loop must
    // not go on after it.
    for (size_t i = 0; i < bucket.size() && i < bucketCollider.size(); ++i)
      if (touches(*bucketCollider[i])) return buckets_.intoBucket(item, i);
  } else if (isIn(bucket, &item)) {
    if (touches(*truckCol)) return truck_.load(item);
  }
  lastPosition = item.position();
}

// Besides a plain release, intoBucket calls this when a bucket has no room, to send the potato
// back to previousPosition.
void PlantingPotato::OnTouchEnded() {
  if (!selectedItem) return;
  GameObject& item = *selectedItem;
  item.setPosition(previousPosition);
  show(front(indicator), false);
  show(truckIndicator, false);
  if (&item == shovel) {
    // A press set the rotation to 0. Put back at home, the shovel turns to -90 again; put back
    // beside a spot it stays at 0, the angle a scoop leaves it at.
    if (distance(item.position(), field_.shovelHome) < 0.00001f) item.turnBy(-90);
    setIdle(&item, true);
  }
  if (phase == Phase::Planting) setIdleAll(potatoBunch, true);
  if (phase == Phase::FillingBuckets)
    for (GameObject* b : bucketIndicator) show(b, false);
  if (phase == Phase::LoadingTruck) setIdleAll(bucket, true);
  putBack(nullptr);
}

// Refills the lists that the steps use up, so the next phase starts again from the first spot. The
// plant, potatos and bucketCollider lists are not refilled, so entries taken off those stay gone.
// Growing needs the refilled potatoBunch to hide the bunches that planting removed from it.
void PlantingPotato::resetValues() {
  trenchSoil = trenchSoilR;
  trench = trenchR;
  soil = soilR;
  indicator = indicatorR;
  potatoBunch = potatoBunchR;
  bucket = bucketR;
}
