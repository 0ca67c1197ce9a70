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

void show(GameObject* o, bool on) {
  if (o) o->setActive(on);
}
// Soil heights are whole multiples of 0.5, so a spot is done when its scale reaches zero.
bool isZero(float yScale) { return std::abs(yScale) < 1e-4f; }
float height(const GameObject& o) { return o.localScale().y; }
Tween& scaleHeight(GameObject& o, float to, float seconds) { return tweens().scaleY(o, to, seconds); }
void eraseFront(std::vector<GameObject*>& list) {
  if (!list.empty()) list.erase(list.begin());
}
void removeFrom(std::vector<GameObject*>& list, const GameObject* o) {
  auto it = std::find(list.begin(), list.end(), o);
  if (it != list.end()) list.erase(it);
}
void playCheer() {
  if (SoundManager::instance) SoundManager::instance->PlayCheer();
}
void playLoop(const SoundClip& clip) {
  if (SoundManager::instance) SoundManager::instance->PlayLoop(clip);
}
void stopLoop() {
  if (SoundManager::instance) SoundManager::instance->StopLoop();
}
void playAt(ParticleEmitter* ps, Vec3 where) {
  if (!ps) return;
  ps->gameObject().setPosition(where);
  ps->play();
}
}  // namespace

bool PlantingPotato::isIn(const std::vector<GameObject*>& list, const GameObject* o) {
  return std::find(list.begin(), list.end(), o) != list.end();
}

void PlantingPotato::setIdleAll(const std::vector<GameObject*>& list, bool on) {
  for (GameObject* o : list) setIdle(o, on);
}

Vec3 PlantingPotato::T() const { return trenchSoil.front()->position(); }
Vec3 PlantingPotato::S() const { return soil.front()->position(); }

void PlantingPotato::setShovelOrders(int shovelOrder, int soilOrder) {
  if (shovel->sprite()) shovel->sprite()->order = shovelOrder;
  if (soilOnShovel->sprite()) soilOnShovel->sprite()->order = soilOrder;
}

void PlantingPotato::phaseFanfare() {
  playAt(completePS, {0, 0, 0});
  playEffect(completeSound);
  playCheer();
}

void PlantingPotato::startLevel() {
  AnimationScript::onPlantGrown = [] { plantGrown = true; };
  stop = false;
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
  pickPotatoes = true;
  useShovel = true;
  setIdle(shovel, true);
  stop = false;
}

void PlantingPotato::OnTouchBegin() {
  refreshLocation();
  if (stop) return;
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
  if (stop) return {};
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
    if (target && touches(*shovelCollider, *target)) return startShovelCycle();
  } else if (isIn(potatoBunch, &item)) {
    if (front(indicator) && touches(*indicator.front())) return plantBunch(item);
  } else if (item.name() == "waterCan") {
    if (front(trenchSoil) && touches(*trenchSoil.front())) return water();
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

// The shovel: every scoop is one chain of tweens and pauses, 5.45 s from the drop until
// the player may act again.

void PlantingPotato::startShovelCycle() {
  show(indicator.front(), false);
  takeOver();
  shovel->turnBy(-30);
  if (digTrench) digDown();
  else coverDown();
}

void PlantingPotato::digDown() {
  tweens().move(*shovel, T() + Vec3{0.5f, 1.5f, 0}, kStep).onComplete([this] {
    setLayer(*shovel, SortingLayer::DefaultLayer);
    if (soil.size() > 3) setShovelOrders(12, 13);
    else setShovelOrders(21, 22);
    tweens().move(*shovel, T() + Vec3{0.5f, 0.93f, 0}, kStep).onComplete([this] { digScoop(); });
  });
}

void PlantingPotato::digScoop() {
  playEffect(shovelSound);
  const float yScale = height(*trenchSoil.front()) - 0.5f;
  yScaleForShovelSoil_ = height(*soilOnShovel) + 0.9f;
  scaleHeight(*soilOnShovel, yScaleForShovelSoil_, 1);
  scaleHeight(*trenchSoil.front(), yScale, 1).onComplete([this, yScale] {
    tweens().move(*shovel, T() + Vec3{0.5f, 1.5f, 0}, kStep).onComplete([this, yScale] {
      setLayer(*shovel, SortingLayer::DragLayer);
      tweens().move(*shovel, T() + Vec3{0, 2, 0}, kStep).onComplete([this, yScale] {
        const float yScaleForSoil = height(*soil.front()) + 0.5f;
        yScaleForShovelSoil_ -= 0.9f;
        scaleHeight(*soilOnShovel, yScaleForShovelSoil_, 1);
        soilPS->play();
        playEffect(pourSound);
        startSequence(pause1(yScale, yScaleForSoil));
      });
    });
  });
}

Task PlantingPotato::pause1(float yScale, float yScaleForSoil) {
  co_await wait(kStep);
  scaleHeight(*soil.front(), yScaleForSoil, 1).onComplete([this, yScale] {
    soilPS->stop();
    startSequence(halt(yScale));
  });
}

Task PlantingPotato::halt(float yScale) {
  // In the harvest the plant falls over once its spot is dug out.
  if (pickPotatoes && isZero(yScale) && !plant.empty()) {
    tweens().turnBy(*plant.front(), 90, 0.5f);
    eraseFront(plant);
  }
  co_await wait(1.0);
  tweens().turnBy(*shovel, 30, kStep).onComplete([this, yScale] {
    tweens().move(*shovel, T() + Vec3{0.5f, 1.8f, 0}, kStep).onComplete([this, yScale] {
      rest(SortingLayer::DefaultLayer, yScale, true);
    });
  });
}

void PlantingPotato::coverDown() {
  tweens().move(*shovel, S() + Vec3{0.5f, 1.5f, 0}, kStep).onComplete([this] {
    setLayer(*shovel, SortingLayer::DefaultLayer);
    if (soil.size() > 3) setShovelOrders(5, 6);
    else setShovelOrders(15, 16);
    tweens().move(*shovel, S() + Vec3{0.5f, 0.93f, 0}, kStep).onComplete([this] { coverScoop(); });
  });
}

void PlantingPotato::coverScoop() {
  playEffect(shovelSound);
  const float yScale = height(*soil.front()) - 0.5f;
  yScaleForShovelSoil_ = height(*soilOnShovel) + 0.9f;
  scaleHeight(*soilOnShovel, yScaleForShovelSoil_, 1);
  scaleHeight(*soil.front(), yScale, 1).onComplete([this, yScale] {
    tweens().move(*shovel, T() + Vec3{0.5f, 1.5f, 0}, kStep).onComplete([this, yScale] {
      setLayer(*shovel, SortingLayer::DragLayer);
      const float yScaleForSoil = height(*trenchSoil.front()) + 0.5f;
      yScaleForShovelSoil_ -= 0.9f;
      scaleHeight(*soilOnShovel, yScaleForShovelSoil_, 1);
      soilPS->play();
      playEffect(pourSound);
      startSequence(pause2(yScale, yScaleForSoil));
    });
  });
}

Task PlantingPotato::pause2(float yScale, float yScaleForSoil) {
  co_await wait(kStep);
  scaleHeight(*trenchSoil.front(), yScaleForSoil, 1).onComplete([this, yScale] {
    soilPS->stop();
    startSequence(halt1(yScale));
  });
}

Task PlantingPotato::halt1(float yScale) {
  co_await wait(1.0);
  tweens().turnBy(*shovel, 30, kStep).onComplete([this, yScale] {
    tweens().move(*shovel, T() + Vec3{0.5f, 1.8f, 0}, kStep).onComplete([this, yScale] {
      rest(SortingLayer::DragLayer, yScale, false);
    });
  });
}

void PlantingPotato::rest(SortingLayer layer, float yScale, bool digging) {
  setLayer(*shovel, layer);
  setShovelOrders(30, 31);
  if (!isZero(yScale)) {
    setIdle(shovel, true);
  } else {
    eraseFront(soil);
    eraseFront(trenchSoil);
    eraseFront(indicator);
    const bool spotsLeft = digging ? !trenchSoil.empty() : !soil.empty();
    if (spotsLeft) {
      setIdle(shovel, true);
    } else {
      phaseFanfare();
      tweens().move(*shovel, prevPosition, 0.5f).onComplete([this, digging] { shovelHome(digging); });
    }
  }
  stop = false;
}

void PlantingPotato::shovelHome(bool digging) {
  shovel->turnBy(-90);
  useShovel = false;
  if (digging) {
    if (pickPotatoes) {
      setIdleAll(potatos, true);
      putPotatos = true;
    } else {
      plantPotatos = true;
      setIdleAll(potatoBunch, true);
    }
  } else {
    setLayer(*shovel, SortingLayer::DefaultLayer);
    useWaterCan = true;
    setIdle(waterCan, true);
  }
  resetValues();
}

// Planting: the bunch flies over its hole and its three potatoes drop in.

void PlantingPotato::plantBunch(GameObject& bunch) {
  takeOver();
  show(indicator.front(), false);
  const Vec3 I = indicator.front()->position();
  tweens().move(bunch, {I.x, I.y + kDropHeight, 0}, 0.5f).onComplete([this, b = &bunch] {
    setLayer(*b, SortingLayer::DefaultLayer);
    startSequence(putPotato(b));
  });
}

Task PlantingPotato::putPotato(GameObject* temp) {
  const size_t n = std::min<size_t>(3, temp->childCount());
  for (size_t k = 0; k < n; ++k) {
    GameObject& c = *temp->child(k);
    Vec3 to = c.position() - Vec3{0, kDropHeight, 0};
    to.z = 0;
    const bool last = k + 1 == n;
    tweens().move(c, to, 1).onComplete([this, temp, last] {
      playEffect(plantSound);
      if (last) bunchPlanted(*temp);
    });
    if (last) break;
    co_await wait(0.2);
  }
  if (n == 0) bunchPlanted(*temp);
}

void PlantingPotato::bunchPlanted(GameObject& temp) {
  for (size_t k = 0; k < 3 && k < temp.childCount(); ++k) temp.child(k)->setLocalScale({0.8f, 0.8f});
  // The back row is planted first and must stay behind the front row's soil.
  if (potatoBunch.size() > 3) temp.forEachSprite([](Sprite& s) { s.order = 8; });
  removeFrom(potatoBunch, &temp);
  eraseFront(indicator);
  setIdleAll(potatoBunch, true);
  if (potatoBunch.empty()) {
    phaseFanfare();
    useShovel = true;
    digTrench = false;
    setIdle(shovel, true);
    plantPotatos = false;
    resetValues();
  }
  stop = false;
}

// Watering: the can tips over the spot, pours for four seconds and stands up again.

void PlantingPotato::water() {
  takeOver();
  show(indicator.front(), false);
  tweens().move(*waterCan, T() + Vec3{0.6f, 1.5f, 0}, kStep).onComplete([this] {
    tweens().turnBy(*waterCan, 60, 1).onComplete([this] {
      waterPS->play();
      playLoop(showerSound);
      startSequence(halt2(waterCan));
    });
  });
}

Task PlantingPotato::halt2(GameObject* can) {
  co_await wait(4.0);
  waterPS->stop();
  stopLoop();
  co_await wait(0.5);
  tweens().turnBy(*can, -60, 1).onComplete([this, can] {
    eraseFront(trenchSoil);
    eraseFront(indicator);
    if (!trenchSoil.empty()) {
      setIdle(can, true);
      stop = false;
    } else {
      phaseFanfare();
      tweens().move(*can, prePosition, 1).onComplete([this] { wateringDone(); });
    }
  });
}

void PlantingPotato::wateringDone() {
  setLayer(*waterCan, SortingLayer::Default);
  useWaterCan = false;
  resetValues();
  for (GameObject* p : plant) {
    show(p, true);
    setIdle(p, true);
  }
  playEffect(growSound);
  for (GameObject* b : potatoBunch) show(b, false);
  for (GameObject* p : potatos) show(p, true);
  digTrench = true;
}

// The harvest: potatoes into buckets, buckets onto the truck.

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
  playAt(completePS, b.position());
  playEffect(completeSound);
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
    if (bucket.empty()) return allBucketsFull();
  }
  setIdleAll(potatos, true);
  stop = false;
}

void PlantingPotato::allBucketsFull() {
  putPotatos = false;
  playCheer();
  resetValues();
  tweens().fade(*shovel, 0, 0.5f);
  tweens().fade(*waterCan, 0, 0.5f).onComplete([this] {
    runTyres("tyreAntiClockwiseAnimation");
    playLoop(truckReverseSound);
    tweens().move(*truck, kTruckParked, 3).onComplete([this] { truckArrived(); });
  });
}

void PlantingPotato::truckArrived() {
  stopLoop();
  setIdle(tyres, false);
  setIdleAll(bucket, true);
  putBucket = true;
  stop = false;
}

void PlantingPotato::ontoTruck(GameObject& item) {
  show(truckIndicator, false);
  item.setActive(false);
  show(front(bucketInTruck), true);
  playAt(completePS, truckCol->position());
  playEffect(completeSound);
  eraseFront(bucketInTruck);
  removeFrom(bucket, &item);
  takeOver();
  if (!bucketInTruck.empty()) {
    setIdleAll(bucket, true);
    stop = false;
    return;
  }
  stop = true;
  putBucket = false;
  runTyres("tyreClockwiseAnimation");
  playLoop(truckEngineSound);
  tweens().move(*truck, kTruckGone, 3).onComplete([this] { truckLeft(); });
}

void PlantingPotato::truckLeft() {
  stopLoop();
  setIdle(tyres, false);
  SelectionScript::farmingComplete = true;
  Prefs::setInt("level1Completed", 1);
  TaskComplete();
  startSequence(nextScene());
}

void PlantingPotato::runTyres(const char* state) {
  if (!tyres->animator()) return;
  tyres->animator()->play(state);
  setIdle(tyres, true);
}
