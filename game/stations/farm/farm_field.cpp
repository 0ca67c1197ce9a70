#include "game/stations/farm/farm_field.h"

#include <algorithm>
#include <cmath>

#include "game/audio/sound_manager.h"
#include "game/flow/list_front.h"
#include "game/stations/farm/planting_potato.h"

using namespace engine;
using Phase = PlantingPotato::Phase;

namespace {
constexpr float kStep = 0.35f;
// A bunch is held this high over its hole, and its potatoes drop the same way down into it.
constexpr float kDropHeight = 1.27f;
// Watered soil is darker, so a child sees which spots have had their water.
constexpr Color kWetSoil{0.6f, 0.5f, 0.45f, 1.0f};

// Soil heights are whole multiples of 0.5, so a spot is done when its scale reaches zero.
bool isZero(float yScale) { return std::abs(yScale) < 1e-4f; }
float height(const GameObject& o) { return o.localScale().y; }
Tween& scaleHeight(GameObject& o, float to, float seconds) { return tweens().scaleY(o, to, seconds); }
}  // namespace

void FarmField::start() {
  shovelHome = farm_.shovel->position();
  canHome = farm_.waterCan->position();
}

Vec3 FarmField::T() const { return farm_.trenchSoil.front()->position(); }

void FarmField::setShovelOrders(int shovelOrder, int soilOrder) {
  if (farm_.shovel->sprite()) farm_.shovel->sprite()->order = shovelOrder;
  if (farm_.soilOnShovel->sprite()) farm_.soilOnShovel->sprite()->order = soilOrder;
}

void FarmField::phaseFanfare() {
  farm_.celebrateStep({0, 0, 0});
  sounds::cheer();
}

// Digging, covering and the harvest: the shovel scoops from one spot and pours onto the
// other.

// What differs between digging a trench out and filling it back in.
struct FarmField::Scoop {
  std::vector<GameObject*> PlantingPotato::*from;  ///< the spots the shovel takes soil from
  std::vector<GameObject*> PlantingPotato::*onto;  ///< the spots it pours the soil onto
  int backRowOrders[2], frontRowOrders[2];         ///< shovel and its soil while in a spot
  bool pourFromHigh;                               ///< lifted higher to pour onto the heap
  SortingLayer restLayer;                          ///< where it rests beside the spot
};

const FarmField::Scoop FarmField::kDig{&PlantingPotato::trenchSoil, &PlantingPotato::soil, {12, 13}, {21, 22}, true,
                                       SortingLayer::DefaultLayer};
const FarmField::Scoop FarmField::kCover{&PlantingPotato::soil,  &PlantingPotato::trenchSoil, {5, 6}, {15, 16}, false,
                                         SortingLayer::DragLayer};

// One scoop, 5.45 s from the drop until the player may act again; two empty a spot.
Task FarmField::shovelStep() {
  PlantingPotato& f = farm_;
  GameObject& shovel = *f.shovel;
  f.show(f.indicator.front(), false);
  f.takeOver();
  shovel.turnBy(-30);
  const Phase phase = f.phase;
  const Scoop& how = phase == Phase::Covering ? kCover : kDig;
  std::vector<GameObject*>& spots = f.*how.from;
  GameObject& spot = *spots.front();
  co_await scoop(how);
  f.setLayer(shovel, how.restLayer);
  setShovelOrders(30, 31);
  const bool spotDone = isZero(height(spot));
  if (spotDone) {
    popFront(f.soil);
    popFront(f.trenchSoil);
    popFront(f.indicator);
  }
  if (!spotDone || !spots.empty()) {
    f.setIdle(&shovel, true);
    f.stop = false;
    co_return;
  }
  phaseFanfare();
  Tween& home = tweens().move(shovel, shovelHome, 0.5f);
  f.stop = false;  // with no spot left a press on the shovel is ignored until it is home
  co_await home;
  shovel.turnBy(-90);
  if (phase == Phase::Covering) beginWatering();
  else if (phase == Phase::Digging) beginPlanting();
  else f.buckets_.begin();  // the potatoes are dug up
  f.resetValues();
}

// Down into the spot, scoop, lift, pour, and back up beside the spot.
Task FarmField::scoop(const Scoop& how) {
  PlantingPotato& f = farm_;
  GameObject& shovel = *f.shovel;
  std::vector<GameObject*>& from = f.*how.from;
  std::vector<GameObject*>& onto = f.*how.onto;
  const Vec3 down = from.front()->position();
  co_await tweens().move(shovel, down + Vec3{0.5f, 1.5f, 0}, kStep);
  f.setLayer(shovel, SortingLayer::DefaultLayer);
  const int* orders = f.soil.size() > 3 ? how.backRowOrders : how.frontRowOrders;
  setShovelOrders(orders[0], orders[1]);
  co_await tweens().move(shovel, down + Vec3{0.5f, 0.93f, 0}, kStep);

  sounds::effect(f.shovelSound);
  const float left = height(*from.front()) - 0.5f;
  const float loaded = height(*f.soilOnShovel) + 0.9f;
  scaleHeight(*f.soilOnShovel, loaded, 1);
  co_await scaleHeight(*from.front(), left, 1);

  co_await tweens().move(shovel, T() + Vec3{0.5f, 1.5f, 0}, kStep);
  f.setLayer(shovel, SortingLayer::DragLayer);
  if (how.pourFromHigh) co_await tweens().move(shovel, T() + Vec3{0, 2, 0}, kStep);
  const float poured = height(*onto.front()) + 0.5f;
  scaleHeight(*f.soilOnShovel, loaded - 0.9f, 1);
  f.soilPS->play();
  sounds::effect(f.pourSound);
  co_await wait(kStep);
  co_await scaleHeight(*onto.front(), poured, 1);
  f.soilPS->stop();

  // In the harvest the plant falls over once its spot is dug out.
  if (f.phase == Phase::Harvest && isZero(left) && !f.plant.empty()) {
    tweens().turnBy(*f.plant.front(), 90, 0.5f);
    popFront(f.plant);
  }
  co_await wait(1.0);
  co_await tweens().turnBy(shovel, 30, kStep);
  co_await tweens().move(shovel, T() + Vec3{0.5f, 1.8f, 0}, kStep);
}

// Planting: the bunch flies over its hole and its three potatoes drop in, 0.2 s apart.

void FarmField::beginPlanting() {
  farm_.phase = Phase::Planting;
  farm_.setIdleAll(farm_.potatoBunch, true);
}

Task FarmField::plantStep(GameObject* bunch) {
  PlantingPotato& f = farm_;
  f.takeOver();
  f.show(f.indicator.front(), false);
  const Vec3 I = f.indicator.front()->position();
  co_await tweens().move(*bunch, {I.x, I.y + kDropHeight, 0}, 0.5f);
  f.setLayer(*bunch, SortingLayer::DefaultLayer);
  const size_t n = std::min<size_t>(3, bunch->childCount());
  for (size_t k = 0; k < n; ++k) {
    GameObject& c = *bunch->child(k);
    Vec3 to = c.position() - Vec3{0, kDropHeight, 0};
    to.z = 0;
    Tween& drop = tweens().move(c, to, 1);
    if (k + 1 == n) {
      co_await drop;
      sounds::effect(f.plantSound);
      break;
    }
    // Each lands with its own thud while the next is still falling.
    drop.onComplete([farm = &f] { sounds::effect(farm->plantSound); });
    co_await wait(0.2);
  }
  for (size_t k = 0; k < 3 && k < bunch->childCount(); ++k) bunch->child(k)->setLocalScale({0.8f, 0.8f});
  // The back row is planted first and must stay behind the front row's soil.
  if (f.potatoBunch.size() > 3) bunch->forEachSprite([](Sprite& s) { s.order = 8; });
  f.removeFrom(f.potatoBunch, bunch);
  popFront(f.indicator);
  f.setIdleAll(f.potatoBunch, true);
  if (f.potatoBunch.empty()) beginCovering();
  f.stop = false;
}

// Covering: the shovel again (above), from the heaps back into the trenches.

void FarmField::beginCovering() {
  phaseFanfare();
  farm_.phase = Phase::Covering;
  farm_.setIdle(farm_.shovel, true);
  farm_.resetValues();
}

// Watering: the can tips over the spot, pours for four seconds and stands up again.

void FarmField::beginWatering() {
  farm_.setLayer(*farm_.shovel, SortingLayer::DefaultLayer);
  farm_.phase = Phase::Watering;
  farm_.setIdle(farm_.waterCan, true);
}

Task FarmField::waterStep() {
  PlantingPotato& f = farm_;
  GameObject& can = *f.waterCan;
  f.takeOver();
  f.show(f.indicator.front(), false);
  co_await tweens().move(can, T() + Vec3{0.6f, 1.5f, 0}, kStep);
  co_await tweens().turnBy(can, 60, 1);
  f.waterPS->play();
  sounds::loop(f.showerSound);
  tweens().color(*f.trenchSoil.front(), kWetSoil, 4.0f);
  co_await wait(4.0);
  f.waterPS->stop();
  sounds::stopLoop();
  co_await wait(0.5);
  co_await tweens().turnBy(can, -60, 1);
  popFront(f.trenchSoil);
  popFront(f.indicator);
  if (!f.trenchSoil.empty()) {
    f.setIdle(&can, true);
    f.stop = false;
    co_return;
  }
  phaseFanfare();
  co_await tweens().move(can, canHome, 1);
  beginGrowing();
}

// Growing: the plants come up by their own animation, whose end begins the harvest.

void FarmField::beginGrowing() {
  PlantingPotato& f = farm_;
  f.setLayer(*f.waterCan, SortingLayer::Default);
  f.phase = Phase::Growing;
  f.resetValues();
  for (GameObject* p : f.plant) {
    f.show(p, true);
    f.setIdle(p, true);
  }
  sounds::effect(f.growSound);
  for (GameObject* b : f.potatoBunch) f.show(b, false);
  for (GameObject* p : f.potatos) f.show(p, true);
}

void FarmField::beginHarvest() {
  farm_.phase = Phase::Harvest;
  farm_.setIdle(farm_.shovel, true);
  farm_.stop = false;
}
