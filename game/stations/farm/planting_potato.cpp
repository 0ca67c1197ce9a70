#include "game/stations/farm/planting_potato.h"

#include <algorithm>
#include <cmath>

#include "game/audio/sound_manager.h"
#include "game/flow/animation_script.h"
#include "game/flow/list_front.h"
#include "game/menus/selection_script.h"

using namespace engine;

namespace {
constexpr float kStep = 0.35f;
// A bunch is held this high over its hole, and its potatoes drop the same way down into it.
constexpr float kDropHeight = 1.27f;
// Parked above the buckets, not over them.
constexpr Vec3 kTruckParked{2.0f, -1.2f, 0.0f};
constexpr Vec3 kTruckGone{7.2f, -1.2f, 0.0f};
// Watered soil is darker, so a child sees which spots have had their water.
constexpr Color kWetSoil{0.6f, 0.5f, 0.45f, 1.0f};

void show(GameObject* o, bool on) {
  if (o) o->setActive(on);
}
// Soil heights are whole multiples of 0.5, so a spot is done when its scale reaches zero.
bool isZero(float yScale) { return std::abs(yScale) < 1e-4f; }
float height(const GameObject& o) { return o.localScale().y; }
Tween& scaleHeight(GameObject& o, float to, float seconds) { return tweens().scaleY(o, to, seconds); }
void removeFrom(std::vector<GameObject*>& list, const GameObject* o) {
  auto it = std::find(list.begin(), list.end(), o);
  if (it != list.end()) list.erase(it);
}
}  // namespace

bool PlantingPotato::isIn(const std::vector<GameObject*>& list, const GameObject* o) {
  return std::find(list.begin(), list.end(), o) != list.end();
}

void PlantingPotato::setIdleAll(const std::vector<GameObject*>& list, bool on) {
  for (GameObject* o : list) setIdle(o, on);
}

Vec3 PlantingPotato::T() const { return trenchSoil.front()->position(); }

void PlantingPotato::setShovelOrders(int shovelOrder, int soilOrder) {
  if (shovel->sprite()) shovel->sprite()->order = shovelOrder;
  if (soilOnShovel->sprite()) soilOnShovel->sprite()->order = soilOrder;
}

void PlantingPotato::phaseFanfare() {
  celebrateStep({0, 0, 0});
  sounds::cheer();
}

void PlantingPotato::startLevel() {
  AnimationScript::onPlantGrown = [] { plantGrown = true; };
  busy = false;
  plantPotatos = false;
  useShovel = true;
  digTrench = true;
  value = 0;
  useWaterCan = pickPotatoes = putPotatos = putBucket = false;
  prevPosition = shovel->position();
  prePosition = waterCan->position();
}

void PlantingPotato::updateLevel() {
  if (!plantGrown) return;
  plantGrown = false;
  beginHarvest();
}

void PlantingPotato::OnTouchBegin() {
  refreshLocation();
  if (busy) return;
  GameObject* hint = front(indicator);
  // On its way home after a phase's last spot the shovel has no spot left to dig: a press
  // on it then is ignored.
  if (useShovel && hint && pickAt({shovel})) {
    pickUp(*shovel, hint);
    shovel->setRotation(0);
  } else if (plantPotatos && !potatoBunch.empty()) {
    if (GameObject* bunch = pickAt(potatoBunch)) {
      setIdleAll(potatoBunch, false);
      pickUp(*bunch, hint);
    }
  } else if (useWaterCan && pickAt({waterCan})) {
    pickUp(*waterCan, hint);
    waterCan->setRotation(0);
  } else if (putPotatos && !potatos.empty()) {
    if (GameObject* potato = pickAt(potatos)) {
      setIdleAll(potatos, false);
      pickUp(*potato, nullptr);
      for (GameObject* b : bucketIndicator) show(b, true);
    }
  } else if (putBucket && !bucket.empty()) {
    if (GameObject* b = pickAt(bucket)) {
      setIdleAll(bucket, false);
      pickUp(*b, truckIndicator);
    }
  }
}

Hint PlantingPotato::currentHint() const {
  if (busy) return {};
  if (useShovel && front(indicator))
    return Hint::drag(shovel, digTrench ? front(trenchSoil) : front(soil), shovelCollider);
  if (plantPotatos) return Hint::drag(front(potatoBunch), front(indicator));
  if (useWaterCan) return Hint::drag(waterCan, front(trenchSoil));
  if (putPotatos && !bucketCollider.empty()) return Hint::drag(front(potatos), bucketCollider.front());
  if (putBucket) return Hint::drag(front(bucket), truckCol);
  return {};
}

void PlantingPotato::OnTouchMoved() {
  if (!selectedItem) return;
  GameObject& item = *selectedItem;
  if (!dragSelected()) {
    lastPosition = item.position();
    return;
  }
  if (item.name() == "showel") {
    GameObject* target = digTrench ? front(trenchSoil) : front(soil);
    if (target && aimedAt(*shovelCollider, *target)) return startSequence(shovelStep());
  } else if (isIn(potatoBunch, &item)) {
    if (front(indicator) && touches(*indicator.front())) return startSequence(plantStep(&item));
  } else if (item.name() == "waterCan") {
    // The can's box holds its spout.
    if (front(trenchSoil) && aimedAt(*waterCan, *trenchSoil.front())) return startSequence(waterStep());
  } else if (isIn(potatos, &item)) {
    for (size_t i = 0; i < bucket.size() && i < bucketCollider.size(); ++i)
      if (touches(*bucketCollider[i])) return intoBucket(item, i);
  } else if (isIn(bucket, &item)) {
    if (touches(*truckCol)) return ontoTruck(item);
  }
  lastPosition = item.position();
}

void PlantingPotato::OnTouchEnded() {
  if (!selectedItem) return;
  GameObject& item = *selectedItem;
  item.setPosition(previousPosition);
  show(front(indicator), false);
  show(truckIndicator, false);
  if (item.name() == "showel") {
    if (distance(item.position(), prevPosition) < 0.00001f) item.turnBy(-90);
    setIdle(&item, true);
  }
  if (plantPotatos) setIdleAll(potatoBunch, true);
  if (putPotatos)
    for (GameObject* b : bucketIndicator) show(b, false);
  if (putBucket) setIdleAll(bucket, true);
  putBack(nullptr);
}

void PlantingPotato::resetValues() {
  trenchSoil = trenchSoilR;
  trench = trenchR;
  soil = soilR;
  indicator = indicatorR;
  potatoBunch = potatoBunchR;
  bucket = bucketR;
}

// The farm plays in this order, each phase begun in one place below:
//   dig the trenches -> plant the bunches -> cover them -> water them -> the plants grow
//   -> dig the potatoes up -> fill the buckets -> the truck comes -> load it -> it leaves.
// A drop starts the step it asks for as one sequence, which ends by beginning the next
// phase when it was the phase's last spot.

// Digging and covering: the shovel scoops from one spot and pours onto the other.

// What differs between digging a trench out and filling it back in.
struct PlantingPotato::Scoop {
  std::vector<GameObject*> PlantingPotato::*from;  ///< the spots the shovel takes soil from
  std::vector<GameObject*> PlantingPotato::*onto;  ///< the spots it pours the soil onto
  int backRowOrders[2], frontRowOrders[2];         ///< shovel and its soil while in a spot
  bool pourFromHigh;                               ///< lifted higher to pour onto the heap
  SortingLayer restLayer;                          ///< where it rests beside the spot
};

const PlantingPotato::Scoop PlantingPotato::kDig{
    &PlantingPotato::trenchSoil, &PlantingPotato::soil, {12, 13}, {21, 22}, true, SortingLayer::DefaultLayer};
const PlantingPotato::Scoop PlantingPotato::kCover{
    &PlantingPotato::soil, &PlantingPotato::trenchSoil, {5, 6}, {15, 16}, false, SortingLayer::DragLayer};

// One scoop, 5.45 s from the drop until the player may act again; two empty a spot.
Task PlantingPotato::shovelStep() {
  show(indicator.front(), false);
  takeOver();
  shovel->turnBy(-30);
  const bool digging = digTrench;
  const Scoop& how = digging ? kDig : kCover;
  std::vector<GameObject*>& spots = this->*how.from;
  GameObject& spot = *spots.front();
  co_await scoop(how);
  setLayer(*shovel, how.restLayer);
  setShovelOrders(30, 31);
  const bool spotDone = isZero(height(spot));
  if (spotDone) {
    popFront(soil);
    popFront(trenchSoil);
    popFront(indicator);
  }
  if (!spotDone || !spots.empty()) {
    setIdle(shovel, true);
    busy = false;
    co_return;
  }
  phaseFanfare();
  Tween& home = tweens().move(*shovel, prevPosition, 0.5f);
  busy = false;  // with no spot left a press on the shovel is ignored until it is home
  co_await home;
  shovel->turnBy(-90);
  useShovel = false;
  if (!digging) beginWatering();            // the trenches are covered
  else if (!pickPotatoes) beginPlanting();  // the trenches are dug
  else beginFillingBuckets();               // the potatoes are dug up
  resetValues();
}

// Down into the spot, scoop, lift, pour, and back up beside the spot.
Task PlantingPotato::scoop(const Scoop& how) {
  std::vector<GameObject*>& from = this->*how.from;
  std::vector<GameObject*>& onto = this->*how.onto;
  const Vec3 down = from.front()->position();
  co_await tweens().move(*shovel, down + Vec3{0.5f, 1.5f, 0}, kStep);
  setLayer(*shovel, SortingLayer::DefaultLayer);
  const int* orders = soil.size() > 3 ? how.backRowOrders : how.frontRowOrders;
  setShovelOrders(orders[0], orders[1]);
  co_await tweens().move(*shovel, down + Vec3{0.5f, 0.93f, 0}, kStep);

  sounds::effect(shovelSound);
  const float left = height(*from.front()) - 0.5f;
  const float loaded = height(*soilOnShovel) + 0.9f;
  scaleHeight(*soilOnShovel, loaded, 1);
  co_await scaleHeight(*from.front(), left, 1);

  co_await tweens().move(*shovel, T() + Vec3{0.5f, 1.5f, 0}, kStep);
  setLayer(*shovel, SortingLayer::DragLayer);
  if (how.pourFromHigh) co_await tweens().move(*shovel, T() + Vec3{0, 2, 0}, kStep);
  const float poured = height(*onto.front()) + 0.5f;
  scaleHeight(*soilOnShovel, loaded - 0.9f, 1);
  soilPS->play();
  sounds::effect(pourSound);
  co_await wait(kStep);
  co_await scaleHeight(*onto.front(), poured, 1);
  soilPS->stop();

  // In the harvest the plant falls over once its spot is dug out.
  if (pickPotatoes && isZero(left) && !plant.empty()) {
    tweens().turnBy(*plant.front(), 90, 0.5f);
    popFront(plant);
  }
  co_await wait(1.0);
  co_await tweens().turnBy(*shovel, 30, kStep);
  co_await tweens().move(*shovel, T() + Vec3{0.5f, 1.8f, 0}, kStep);
}

// Planting: the bunch flies over its hole and its three potatoes drop in, 0.2 s apart.

void PlantingPotato::beginPlanting() {
  plantPotatos = true;
  setIdleAll(potatoBunch, true);
}

Task PlantingPotato::plantStep(GameObject* bunch) {
  takeOver();
  show(indicator.front(), false);
  const Vec3 I = indicator.front()->position();
  co_await tweens().move(*bunch, {I.x, I.y + kDropHeight, 0}, 0.5f);
  setLayer(*bunch, SortingLayer::DefaultLayer);
  const size_t n = std::min<size_t>(3, bunch->childCount());
  for (size_t k = 0; k < n; ++k) {
    GameObject& c = *bunch->child(k);
    Vec3 to = c.position() - Vec3{0, kDropHeight, 0};
    to.z = 0;
    Tween& drop = tweens().move(c, to, 1);
    if (k + 1 == n) {
      co_await drop;
      sounds::effect(plantSound);
      break;
    }
    // Each lands with its own thud while the next is still falling.
    drop.onComplete([this] { sounds::effect(plantSound); });
    co_await wait(0.2);
  }
  for (size_t k = 0; k < 3 && k < bunch->childCount(); ++k) bunch->child(k)->setLocalScale({0.8f, 0.8f});
  // The back row is planted first and must stay behind the front row's soil.
  if (potatoBunch.size() > 3) bunch->forEachSprite([](Sprite& s) { s.order = 8; });
  removeFrom(potatoBunch, bunch);
  popFront(indicator);
  setIdleAll(potatoBunch, true);
  if (potatoBunch.empty()) beginCovering();
  busy = false;
}

// Covering: the shovel again (above), from the heaps back into the trenches.

void PlantingPotato::beginCovering() {
  phaseFanfare();
  useShovel = true;
  digTrench = false;
  setIdle(shovel, true);
  plantPotatos = false;
  resetValues();
}

// Watering: the can tips over the spot, pours for four seconds and stands up again.

void PlantingPotato::beginWatering() {
  setLayer(*shovel, SortingLayer::DefaultLayer);
  useWaterCan = true;
  setIdle(waterCan, true);
}

Task PlantingPotato::waterStep() {
  takeOver();
  show(indicator.front(), false);
  co_await tweens().move(*waterCan, T() + Vec3{0.6f, 1.5f, 0}, kStep);
  co_await tweens().turnBy(*waterCan, 60, 1);
  waterPS->play();
  sounds::loop(showerSound);
  tweens().color(*trenchSoil.front(), kWetSoil, 4.0f);
  co_await wait(4.0);
  waterPS->stop();
  sounds::stopLoop();
  co_await wait(0.5);
  co_await tweens().turnBy(*waterCan, -60, 1);
  popFront(trenchSoil);
  popFront(indicator);
  if (!trenchSoil.empty()) {
    setIdle(waterCan, true);
    busy = false;
    co_return;
  }
  phaseFanfare();
  co_await tweens().move(*waterCan, prePosition, 1);
  beginGrowing();
}

// Growing: the plants come up by their own animation, whose end begins the harvest.

void PlantingPotato::beginGrowing() {
  setLayer(*waterCan, SortingLayer::Default);
  useWaterCan = false;
  resetValues();
  for (GameObject* p : plant) {
    show(p, true);
    setIdle(p, true);
  }
  sounds::effect(growSound);
  for (GameObject* b : potatoBunch) show(b, false);
  for (GameObject* p : potatos) show(p, true);
  digTrench = true;
}

void PlantingPotato::beginHarvest() {
  pickPotatoes = true;
  useShovel = true;
  setIdle(shovel, true);
  busy = false;
}

// The harvest: the shovel digs the potatoes up (above), then potatoes into buckets and
// buckets onto the truck.

void PlantingPotato::beginFillingBuckets() {
  setIdleAll(potatos, true);
  putPotatos = true;
}

void PlantingPotato::intoBucket(GameObject& potato, size_t i) {
  GameObject& b = *bucket[i];
  value = 0;
  auto taken = [&b](int slot) { return b.child(size_t(slot)) && b.child(size_t(slot))->childCount() > 0; };
  while (value < maxPotatoBunchCount && taken(value)) ++value;
  if (value >= maxPotatoBunchCount || !b.child(size_t(value))) {
    // No room after all: the potato goes back where it was picked up rather than hang.
    value = 0;
    OnTouchEnded();
    return;
  }
  takeOver();
  for (GameObject* bi : bucketIndicator) show(bi, false);
  celebrateStep(b.position());
  potato.setParent(b.child(size_t(value)));
  potato.setLocalPosition({0, 0, 0});
  setLayer(potato, SortingLayer::Default);
  removeFrom(potatos, &potato);
  const bool full = value == maxPotatoBunchCount - 1;
  value = 0;
  if (full) {
    bucket.erase(bucket.begin() + long(i));
    if (i < bucketCollider.size()) bucketCollider.erase(bucketCollider.begin() + long(i));
    if (i < bucketIndicator.size()) bucketIndicator.erase(bucketIndicator.begin() + long(i));
    if (bucket.empty()) return startSequence(truckComes());
  }
  setIdleAll(potatos, true);
  busy = false;
}

// The truck backs up to the buckets once the shovel and the can have faded away.
Task PlantingPotato::truckComes() {
  putPotatos = false;
  sounds::cheer();
  resetValues();
  tweens().fade(*shovel, 0, 0.5f);
  co_await tweens().fade(*waterCan, 0, 0.5f);
  runTyres("tyreAntiClockwiseAnimation");
  sounds::loop(truckReverseSound);
  co_await tweens().move(*truck, kTruckParked, 3);
  sounds::stopLoop();
  setIdle(tyres, false);
  setIdleAll(bucket, true);
  putBucket = true;
  busy = false;
}

void PlantingPotato::ontoTruck(GameObject& item) {
  show(truckIndicator, false);
  item.setActive(false);
  show(front(bucketInTruck), true);
  celebrateStep(truckCol->position());
  popFront(bucketInTruck);
  removeFrom(bucket, &item);
  takeOver();
  if (!bucketInTruck.empty()) {
    setIdleAll(bucket, true);
    busy = false;
    return;
  }
  busy = true;
  putBucket = false;
  startSequence(truckLeaves());
}

Task PlantingPotato::truckLeaves() {
  runTyres("tyreClockwiseAnimation");
  sounds::loop(truckEngineSound);
  co_await tweens().move(*truck, kTruckGone, 3);
  sounds::stopLoop();
  setIdle(tyres, false);
  SelectionScript::farmingComplete = true;
  Prefs::setInt("level1Completed", 1);
  TaskComplete();
  co_await nextScene();
}

void PlantingPotato::runTyres(const char* state) {
  if (!tyres->animator()) return;
  tyres->animator()->play(state);
  setIdle(tyres, true);
}
