/*
 * Plays the potato farm station in its real scene with simulated fingers and checks what each
 * phase leaves behind. The fixture loads the scene and keeps a pointer to the station script. Its
 * helpers drag real objects and then wait on two pieces of station state, the busy flag and the
 * phase. One test plays from the first scoop to the next button. The others play forward to the
 * phase they need, then try a single rule there: misses, overlapping objects, extra fingers, full
 * buckets or touches at the wrong moment. Phases must be played in order, since each needs what
 * the one before left.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/ads/mob_ads_network.h"
#include "game/flow/game_manager.h"
#include "game/menus/selection_script.h"
#include "game/stations/farm/planting_potato.h"
#include "tests/game/flow_statics.h"
#include "tests/harness/harness.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// The idle wiggle turns a waiting tool by up to this much.
constexpr float kWiggle = 6.5f;

using Phase = PlantingPotato::Phase;

// The helpers use ASSERT macros, which return only from the helper that fails. The test that
// called it carries on, so the first reported failure is the one to read.
class FarmTest : public ::testing::Test {
 protected:
  // Statics are reset before the scene loads, so nothing an earlier test left in them reaches the
  // station as it starts.
  void SetUp() override {
    test::resetFlowStatics();
    ASSERT_TRUE(h.load("3. FarmingPotatoes")) << h.error();
    h.step();
    pp = h.script<PlantingPotato>("Main Camera");
    ASSERT_NE(pp, nullptr);
  }

  /// Where the station is, for failure messages.
  std::string phase() const { return std::string(pp->stop ? "stop, " : "free, ") + PlantingPotato::nameOf(pp->phase); }

  Vec2 at(const GameObject* o) const { return o->position().xy(); }
  Vec2 at(const std::string& path) const { return at(&h.get(path)); }

  /// Waits for the station to hand control back to the player.
  void ready(float timeout = 12) {
    // Returns at once if the station is already free, so call it only after an action that has set
    // stop.
    ASSERT_TRUE(h.runUntil([&] { return !pp->stop; }, timeout)) << phase();
  }

  /// Drags the shovel by its handle so that its blade lands on a target.
  void shovelOnto(const GameObject* target) { h.drag(at(pp->shovel), at(target) + Vec2{0, 1.0f}, 20); }
  /// Digs (or covers) every spot of a phase, two scoops each, and waits for the shovel at home.
  void shovelPhase() {
    // The target is asked for anew before each scoop, because a spot leaves the lists once it is
    // finished: six spots at two scoops each make twelve passes. The emptiness checks come before
    // the target is used and end the loop after the last scoop.
    while (!pp->trenchSoil.empty() && pp->shovelPhase() && !pp->indicator.empty()) {
      shovelOnto(pp->shovelTarget());
      ready();
    }
    // The last scoop frees the station while the shovel is still on its way home, and the phase
    // changes only after that. Without this wait the next helper would start in the old phase.
    ASSERT_TRUE(h.runUntil([&] { return !pp->shovelPhase(); }, 2));
  }
  void plantPhase() {
    for (int i = 0; i < 6; ++i) {
      // Both fronts are read again on each pass, since a planted bunch leaves its list and the
      // next one moves up.
      h.drag(at(pp->potatoBunch.front()), at(pp->indicator.front()), 20);
      ready();
    }
  }
  void waterPhase() {
    for (int i = 0; i < 6; ++i) {
      h.drag(at(pp->waterCan), at(pp->trenchSoil.front()) + Vec2{0, 0.5f}, 20);
      // After the last spot the station keeps stop set until the plants have grown.
      ASSERT_TRUE(h.runUntil([&] { return !pp->stop || pp->phase != Phase::Watering; }, 15)) << phase();
    }
  }
  void fillBuckets(size_t potatoes) {
    for (size_t i = 0; i < potatoes; ++i) {
      // A bucket that has taken six potatoes drops out of the lists, so the front collider moves
      // on by itself: 18 potatoes fill three buckets in turn.
      h.drag(at(pp->potatos.front()), at(pp->bucketCollider.front()), 20);
      h.step();
    }
  }

  /// Plays the real station up to the start of a phase.
  void playTo(Phase p) {
    // Relies on the declaration order of the phases and on a freshly loaded scene. Each line plays
    // one phase that lies before p: for Harvest the first four run, then the wait for the plants,
    // and the rest are skipped. Nothing here loads the truck, so LoadingTruck is the furthest it
    // gets.
    if (p > Phase::Digging) shovelPhase();
    if (p > Phase::Planting) plantPhase();
    if (p > Phase::Covering) shovelPhase();
    if (p > Phase::Watering) waterPhase();
    if (p > Phase::Growing) {
      ASSERT_TRUE(h.runUntil([&] { return pp->shovelPhase(); }, 10)) << "the plants never grew";
    }
    if (p > Phase::Harvest) shovelPhase();
    if (p > Phase::FillingBuckets) fillBuckets(18);
    if (p > Phase::TruckComing) ready(5);
  }

  test::Harness h;
  // Points into the loaded scene and is not owned here; loading another scene would leave it
  // stale.
  PlantingPotato* pp = nullptr;
};

TEST_F(FarmTest, PlaysThroughEveryPhaseToTheNextButton) {
  GameObject& shovel = h.get("showel");
  const Vec3 home = shovel.position();
  EXPECT_EQ(pp->phase, Phase::Digging);
  EXPECT_FALSE(pp->stop);
  EXPECT_TRUE(GameManager::isBannerHide);
  EXPECT_FALSE(GameManager::showAds);

  shovelPhase();
  EXPECT_EQ(pp->phase, Phase::Planting);
  EXPECT_NEAR(distance(shovel.position(), home), 0, 1e-4);
  EXPECT_FLOAT_EQ(shovel.rotation(), -90);
  for (int i = 0; i < 6; ++i) {
    // Two scoops of half a height each take the soil from 1 to 0 and the heap up to 1. Covering
    // later runs the same scoops the other way.
    EXPECT_FLOAT_EQ(h.get("Field/Spot" + std::to_string(i) + "/TrenchSoil").localScale().y, 0);
    EXPECT_FLOAT_EQ(h.get("Field/Spot" + std::to_string(i) + "/Heap").localScale().y, 1);
  }
  EXPECT_EQ(pp->indicator.size(), 6u) << "the lists are refilled for the next phase";

  plantPhase();
  EXPECT_EQ(pp->phase, Phase::Covering);
  // The back row's potatoes go behind the front row's soil; the front row keeps its own.
  EXPECT_EQ(h.get("Bunches/Bunch0/Seed0").sprite()->order, 8);
  EXPECT_EQ(h.get("Bunches/Bunch5/Seed0").sprite()->order, 14);

  shovelPhase();
  EXPECT_EQ(pp->phase, Phase::Watering);
  EXPECT_FLOAT_EQ(h.get("Field/Spot5/TrenchSoil").localScale().y, 1);
  EXPECT_FLOAT_EQ(h.get("Field/Spot5/Heap").localScale().y, 0);

  // Pins the dry colour first, so that the check below 0.7 after watering proves a change.
  EXPECT_EQ(h.get("Field/Spot0/TrenchSoil").sprite()->tint.r, 1.0f);
  waterPhase();
  for (int i = 0; i < 6; ++i)
    EXPECT_LT(h.get("Field/Spot" + std::to_string(i) + "/TrenchSoil").sprite()->tint.r, 0.7f)
        << "watered soil is darker";
  EXPECT_EQ(pp->phase, Phase::Growing);
  EXPECT_TRUE(pp->stop);
  EXPECT_TRUE(h.get("Field/Spot0/Plant").activeOwn());
  EXPECT_FALSE(h.get("Bunches/Bunch0").activeOwn());
  EXPECT_TRUE(h.get("Harvest/Potato0").activeOwn());
  EXPECT_EQ(h.get("waterCan").sprite()->layer, SortingLayer::Default);

  ASSERT_TRUE(h.runUntil([&] { return !pp->stop; }, 10)) << "the plants never grew";
  EXPECT_EQ(pp->phase, Phase::Harvest);

  shovelPhase();
  EXPECT_EQ(pp->phase, Phase::FillingBuckets);
  EXPECT_TRUE(pp->plant.empty());
  EXPECT_FLOAT_EQ(h.get("Field/Spot4/Plant").rotation(), 90);

  fillBuckets(18);
  EXPECT_EQ(pp->phase, Phase::TruckComing);
  EXPECT_TRUE(pp->stop);
  // Full buckets left this list one by one during filling, so a size of three shows it was built
  // again for loading.
  EXPECT_EQ(pp->bucket.size(), 3u) << "every bucket is back, ready to be loaded";
  ASSERT_TRUE(h.runUntil([&] { return !pp->stop; }, 5));
  EXPECT_EQ(pp->phase, Phase::LoadingTruck);
  EXPECT_NEAR(distance(h.get("Truck").position(), Vec3{2, -1.2f, 0}), 0, 1e-4);
  EXPECT_FLOAT_EQ(shovel.sprite()->tint.a, 0);
  EXPECT_FLOAT_EQ(h.get("waterCan").sprite()->tint.a, 0);

  for (int i = 0; i < 3; ++i) {
    h.drag(at(pp->bucket.front()), at("Truck/Bed"), 20);
    h.step();
  }
  EXPECT_EQ(pp->phase, Phase::TruckLeaving);
  EXPECT_TRUE(pp->stop);
  EXPECT_TRUE(h.get("Truck/Load2").activeOwn());
  EXPECT_FALSE(SelectionScript::farmingComplete) << "written only once the truck has left";
  EXPECT_EQ(engine::Prefs::getInt("level1Completed"), 0);

  // The station stays stopped to the end, so ready() would time out here; the button's appearance
  // is the signal that the truck has gone and the result is written.
  ASSERT_TRUE(h.runUntil([&] { return h.get("NextButton").activeOwn(); }, 5));
  EXPECT_TRUE(SelectionScript::farmingComplete);
  EXPECT_EQ(engine::Prefs::getInt("level1Completed"), 1);
  EXPECT_NEAR(distance(h.get("Truck").position(), Vec3{7.2f, -1.2f, 0}), 0, 1e-4);
  EXPECT_TRUE(pp->stop);
  ASSERT_TRUE(h.click("NextButton"));
  EXPECT_TRUE(h.runUntilScene("LoadingScene", 3));
}

TEST_F(FarmTest, OneScoopTakesFiveAndAHalfSecondsAndRaisesTheHeap) {
  GameObject& soil = h.get("Field/Spot0/TrenchSoil");
  GameObject& heap = h.get("Field/Spot0/Heap");
  shovelOnto(&soil);
  ASSERT_TRUE(pp->stop);
  EXPECT_EQ(pp->selectedItem, nullptr) << "the station takes the shovel over at the touch";
  h.run(1.0f);
  EXPECT_EQ(h.get("showel").sprite()->order, 12) << "a back-row spot";
  // 1.0 s plus 4.2 s is 5.2 s, when the scoop must still be running. The wait of at most 0.5 s
  // below puts its end no later than 5.7 s, a bracket around the 5.5 s.
  h.run(4.2f);
  EXPECT_TRUE(pp->stop);
  ready(0.5f);
  EXPECT_FLOAT_EQ(soil.localScale().y, 0.5f);
  EXPECT_FLOAT_EQ(heap.localScale().y, 0.5f);
  EXPECT_EQ(pp->trenchSoil.size(), 6u) << "a spot at height 1 takes two scoops";
  // The drawing order is 12 only while digging in the back row; at rest the shovel is back at 30.
  EXPECT_EQ(h.get("showel").sprite()->order, 30);
}

// Where hands hold a landscape phone a thumb rests on the scenery; the other hand's
// finger still takes the shovel, and a third finger on the water can does not take it away.
TEST_F(FarmTest, EveryFingerCountsAndTheFirstToTakeSomethingKeepsIt) {
  constexpr int64_t kThumb = 10, kFinger = 11, kOther = 12;
  const Vec2 scenery{-5.2f, -3.3f};
  h.press(scenery, kThumb);
  ASSERT_EQ(pp->selectedItem, nullptr) << "the thumb rests on nothing";
  GameObject& soil = h.get("Field/Spot0/TrenchSoil");
  const Vec2 from = at(pp->shovel), to = at(&soil) + Vec2{0, 1.0f};
  h.press(from, kFinger);
  ASSERT_EQ(pp->selectedItem, pp->shovel) << "the second finger takes the shovel beside the resting thumb";
  // Ten of twenty equal steps, so the shovel should be at 0.5 of the way when it is checked. The
  // other finger lands on the can at step 5, in the middle of the carry.
  for (int i = 1; i <= 10; ++i) {
    h.moveTo(from + (to - from) * (float(i) / 20), kFinger);
    if (i == 5) h.press(at(pp->waterCan), kOther);
    h.moveTo(at(pp->waterCan) + Vec2{0.1f * float(i), 0}, kOther);
  }
  EXPECT_EQ(pp->selectedItem, pp->shovel) << "another finger does not steal the carried shovel";
  EXPECT_NEAR(distance(pp->shovel->position().xy(), from + (to - from) * 0.5f), 0, 0.05f);
  for (int i = 11; i <= 20; ++i) h.moveTo(from + (to - from) * (float(i) / 20), kFinger);
  h.release(kFinger);
  EXPECT_TRUE(pp->stop) << "the shovel dug where the finger carrying it went";
  h.release(kOther);
  h.release(kThumb);
}

TEST_F(FarmTest, TheShovelGoesBackWhereItWasPickedUp) {
  GameObject& shovel = h.get("showel");
  const Vec3 home = shovel.position();
  // From home it goes back home and lies down again.
  h.drag(at(&shovel), {0, 2.5f}, 10);
  h.step();
  h.run(0.7f);  // a miss glides home first
  EXPECT_NEAR(distance(shovel.position(), home), 0, 1e-4);
  // The idle wiggle may already be turning the shovel, so the angle is only held to within 6.5
  // degrees of lying down.
  EXPECT_NEAR(shovel.rotation(), -90, kWiggle);
  EXPECT_EQ(shovel.sprite()->layer, SortingLayer::DefaultLayer);
  EXPECT_FALSE(pp->stop);
  // From its rest beside a spot it goes back there upright.
  shovelOnto(pp->trenchSoil.front());
  ready();
  // After a scoop the shovel rests beside the spot, and this place, not its first home, is where
  // the next miss must return it.
  const Vec3 rest = shovel.position();
  h.drag(at(&shovel), {0, 2.5f}, 10);
  h.step();
  h.run(0.7f);  // a miss glides home first
  EXPECT_NEAR(distance(shovel.position(), rest), 0, 1e-4);
  EXPECT_NEAR(shovel.rotation(), 0, kWiggle);
}

TEST_F(FarmTest, APressOnTheShovelOnItsWayHomeIsIgnored) {
  // Eleven of the twelve scoops that finish the digging; the twelfth is made separately to catch
  // the moment after it.
  for (int i = 0; i < 11; ++i) {
    shovelOnto(pp->trenchSoil.front());
    ready();
  }
  shovelOnto(pp->trenchSoil.front());
  ASSERT_TRUE(h.runUntil([&] { return !pp->stop; }, 7));
  // No spot is left but the phase has not changed yet: stop is already clear, so something other
  // than the busy flag has to refuse the press.
  ASSERT_TRUE(pp->indicator.empty());
  h.press(at(pp->shovel));
  h.step(3);
  EXPECT_EQ(pp->selectedItem, nullptr);
  h.release();
  ASSERT_TRUE(h.runUntil([&] { return !pp->shovelPhase(); }, 1));
  EXPECT_EQ(pp->phase, Phase::Planting);
  EXPECT_FLOAT_EQ(pp->shovel->rotation(), -90);
}

TEST_F(FarmTest, PlantingPicksTheFirstOverlappingBunchAndTestsOnlyOnMoves) {
  playTo(Phase::Planting);
  GameObject& first = h.get("Bunches/Bunch1");
  GameObject& second = h.get("Bunches/Bunch4");
  // The centres are now 0.1 apart and the press at 0.05 falls midway, so only the order of the
  // bunches can decide which is taken.
  second.setPosition(first.position() + Vec3{0.1f, 0, 0});
  h.press(at(&first) + Vec2{0.05f, 0});
  h.step();
  ASSERT_EQ(pp->selectedItem, &first);
  EXPECT_EQ(first.findChild("Seed0")->sprite()->layer, SortingLayer::DragLayer);
  EXPECT_TRUE(pp->indicator.front()->activeOwn());
  // The target slides under a bunch held still: no drop test runs.
  pp->indicator.front()->setPosition(first.position());
  h.step(5);
  EXPECT_EQ(pp->selectedItem, &first);
  h.moveTo(at(&first) + Vec2{0.02f, 0});
  h.step();
  EXPECT_EQ(pp->selectedItem, nullptr) << "the first move over the target plants";
  ready(4);
  EXPECT_EQ(pp->potatoBunch.size(), 5u);
}

TEST_F(FarmTest, ABunchReleasedShortOfItsSpotGoesBack) {
  playTo(Phase::Planting);
  GameObject& bunch = h.get("Bunches/Bunch2");
  const Vec3 from = bunch.position();
  h.drag(at(&bunch), {0.5f, 2.8f}, 10);
  h.step();
  h.run(0.7f);  // a miss glides home first
  EXPECT_NEAR(distance(bunch.position(), from), 0, 1e-4);
  EXPECT_EQ(bunch.findChild("Seed1")->sprite()->layer, SortingLayer::DefaultLayer);
  // The marker shows only while a bunch is carried, so a miss has to hide it again.
  EXPECT_FALSE(pp->indicator.front()->activeOwn());
  EXPECT_FALSE(pp->stop);
  EXPECT_EQ(pp->potatoBunch.size(), 6u);
}

TEST_F(FarmTest, APlantFallsAtTheScoopThatEmptiesItsSpot) {
  playTo(Phase::Harvest);
  GameObject& plant = h.get("Field/Spot0/Plant");
  shovelOnto(pp->trenchSoil.front());
  ready();
  EXPECT_FLOAT_EQ(plant.rotation(), 0) << "the first scoop leaves it standing";
  EXPECT_EQ(pp->plant.size(), 6u);
  shovelOnto(pp->trenchSoil.front());
  ready();
  EXPECT_FLOAT_EQ(plant.rotation(), 90);
  EXPECT_EQ(pp->plant.size(), 5u);
  EXPECT_FLOAT_EQ(h.get("Field/Spot1/Plant").rotation(), 0);
}

TEST_F(FarmTest, AFullBucketLeavesTheListsAndTheOthersGoOn) {
  playTo(Phase::FillingBuckets);
  GameObject& bucket0 = h.get("Buckets/Bucket0");
  fillBuckets(6);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(bucket0.child(size_t(k))->childCount(), 1u) << "slot " << k;
  EXPECT_EQ(pp->bucket.size(), 2u);
  EXPECT_EQ(pp->bucketIndicator.size(), 2u);
  EXPECT_EQ(pp->potatos.size(), 12u);
  // A potato dropped on the full bucket is not taken and its marker stays hidden.
  GameObject& potato = *pp->potatos.front();
  const Vec3 from = potato.position();
  h.press(at(&potato));
  h.step();
  // Hovering is enough to show the markers: the full bucket is out of the lists and gets none,
  // while the next one does.
  h.moveTo(at("Buckets/Bucket0/Opening"));
  h.step();
  EXPECT_FALSE(h.get("Buckets/BucketHint0").activeOwn());
  EXPECT_TRUE(h.get("Buckets/BucketHint1").activeOwn());
  h.release();
  h.step();
  h.run(0.7f);  // a miss glides home first
  EXPECT_NEAR(distance(potato.position(), from), 0, 1e-4);
  EXPECT_EQ(pp->potatos.size(), 12u);
  fillBuckets(1);
  EXPECT_EQ(h.get("Buckets/Bucket1/Slot0").childCount(), 1u);
}

TEST_F(FarmTest, APotatoFindingNoRoomGoesBackInsteadOfHanging) {
  playTo(Phase::FillingBuckets);
  // Something already fills every slot of the first bucket.
  GameObject& bucket0 = h.get("Buckets/Bucket0");
  // The bunches serve as fillers, one to a slot. Unlike a bucket filled by play, this one is still
  // in the lists, so the drop is accepted as a target and only then finds no free slot.
  for (int k = 0; k < 6; ++k) h.get("Bunches/Bunch" + std::to_string(k)).setParent(bucket0.child(size_t(k)));
  GameObject& potato = *pp->potatos.front();
  const Vec3 from = potato.position();
  h.drag(at(&potato), at("Buckets/Bucket0/Opening"), 10);
  h.step();
  h.run(0.7f);  // a miss glides home first
  EXPECT_FALSE(pp->stop);
  EXPECT_EQ(pp->selectedItem, nullptr);
  EXPECT_NEAR(distance(potato.position(), from), 0, 1e-4);
  EXPECT_EQ(pp->potatos.size(), 18u);
  EXPECT_EQ(pp->phase, Phase::FillingBuckets);
}

TEST_F(FarmTest, TheTruckLeavesWhenItsLoadSpacesRunOut) {
  playTo(Phase::LoadingTruck);
  // Leaves one load space for three buckets. The first drop uses it up, and the truck must leave
  // with two buckets still standing instead of waiting for a space that never comes.
  pp->bucketInTruck.resize(1);
  h.drag(at(pp->bucket.front()), at("Truck/Bed"), 20);
  h.step();
  EXPECT_EQ(pp->bucket.size(), 2u);
  EXPECT_EQ(pp->phase, Phase::TruckLeaving);
  EXPECT_TRUE(pp->stop);
  ASSERT_TRUE(h.runUntil([&] { return h.get("NextButton").activeOwn(); }, 5));
  EXPECT_TRUE(SelectionScript::farmingComplete);
}

TEST_F(FarmTest, TouchesAreIgnoredWhileTheStationIsBusy) {
  shovelOnto(pp->trenchSoil.front());
  h.run(1.0f);
  // One second into a scoop of about 5.5 s, the press follows the shovel to wherever the station
  // has moved it. The closing ready() shows that the scoop still finishes.
  h.press(at(pp->shovel));
  h.step();
  EXPECT_EQ(pp->selectedItem, nullptr);
  h.release();
  ready();
}

}  // namespace

namespace {
// A bunch planted where the hole is drawn, its potatoes landing in it; held well above
// the hole, where the pulsing hand is, nothing is planted yet.
TEST_F(FarmTest, ABunchIsPlantedOnTheHoleTheHandPointsAt) {
  playTo(Phase::Planting);
  GameObject& bunch = h.get("Bunches/Bunch0");
  const Vec2 hole = at("Field/Spot0/Trench");
  h.press(at(&bunch));
  // The bunch's place is read again on every pass, so the steps are not equal: each covers i
  // tenths of what is left. The tenth has factor 1 and ends exactly 1.35 above the hole.
  for (int i = 1; i <= 10; ++i) h.moveTo(at(&bunch) + (hole + Vec2{0, 1.35f} - at(&bunch)) * (float(i) / 10));
  EXPECT_EQ(pp->selectedItem, &bunch) << "over the hand, not yet over the hole";
  // The hand's fingertip is just above the hole's middle.
  const engine::Bounds hand = h.get("Field/Spot0/Hint/Hand").sprite()->bounds();
  EXPECT_NEAR(hand.center().x, hole.x, 0.05f);
  EXPECT_NEAR(hand.min.y, hole.y, 0.2f);
  // The finger stays down, so it is the move over the hole that plants the bunch, not a release.
  h.moveTo(hole);
  EXPECT_EQ(pp->selectedItem, nullptr) << "dropped on the hole, it plants";
  ready(4);
  for (int k = 0; k < 3; ++k) {
    Vec2 seed = bunch.child(size_t(k))->position().xy();
    EXPECT_NEAR(seed.y, hole.y, 0.25f) << "seed " << k << " lies in the hole";
  }
}
}  // namespace
