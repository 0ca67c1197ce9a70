/*
 * Plays the truck loading scene through the harness as a player would and checks the state that
 * the station script and the scene objects are left in. Boxes ride in on the belt one at a time,
 * become ready, and go into the truck when dragged to the door. The tests meet the script through
 * `stop`, `selectedItem` and the shrinking `box` list, and find the objects by path. Much of the
 * checking depends on timing, so the lengths passed to `run` sit just before and just after each
 * expected event.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/script_api.h"
#include "game/flow/game_manager.h"
#include "game/menus/select_chips.h"
#include "game/stations/truck/loading_script.h"
#include "tests/game/flow_statics.h"
#include "tests/harness/harness.h"

using engine::GameObject;
using engine::Vec2;

namespace {
constexpr float kReadyX = -1.5f;

class TruckTest : public ::testing::Test {
 protected:
  // The flow statics outlive a scene, so they are reset before the load. The one step lets the
  // scripts start before a test reads them. A failed assertion here keeps the test body from
  // running, so the tests can use `station` without a null check.
  void SetUp() override {
    test::resetFlowStatics();
    ASSERT_TRUE(h.load("11. LoadingPackage Scene")) << h.error();
    h.step();
    station = h.script<LoadingScript>("Main Camera");
    ASSERT_NE(station, nullptr);
  }

  // Looks the box up in the scene, not in `station->box`, so the index stays the same after loaded
  // boxes leave that list.
  GameObject& box(int i) { return h.get("Box" + std::to_string(i)); }
  Vec2 doorAt() { return h.get("Truck/Door").position().xy(); }
  // True when the belt sound plays; the expectation also ties that to the wheels, whose flag stays
  // true only if every animator is enabled.
  bool conveyorRuns() {
    bool wheels = true;
    for (GameObject* w : station->wheel) wheels = wheels && w->animator()->enabled;
    EXPECT_EQ(wheels, station->ConveyerSound->isPlaying()) << "wheels and sound go together";
    return station->ConveyerSound->isPlaying();
  }
  void waitReady() {
    ASSERT_TRUE(h.runUntil([&] { return !station->stop; }, 5.0f)) << "no box became ready";
  }

  test::Harness h;
  LoadingScript* station = nullptr;
};

TEST_F(TruckTest, ThreeBoxesRideInOneAtATimeAndGoIntoTheTruck) {
  EXPECT_TRUE(GameManager::isBannerHide);
  EXPECT_FALSE(GameManager::showAds);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("box " + std::to_string(i));
    GameObject& b = box(i);
    const float y = b.position().y;
    EXPECT_TRUE(conveyorRuns());
    EXPECT_FALSE(b.collider()->enabled);
    // At 60 frames a second this is 174 frames; the tap and the step add three, still short of the
    // 180 of a 3 s ride. The 0.2 s run below adds 12 more and passes its end.
    h.run(2.9f);
    EXPECT_TRUE(station->stop) << "still riding in";
    h.tapAt(b.position().xy());
    h.step();
    EXPECT_EQ(station->selectedItem, nullptr) << "a press while it rides is ignored";
    h.run(0.2f);
    EXPECT_FALSE(station->stop);
    EXPECT_NEAR(b.position().x, kReadyX, 1e-3f);
    EXPECT_NEAR(b.position().y, y, 1e-3f);
    EXPECT_TRUE(b.collider()->enabled);
    EXPECT_TRUE(b.animator()->enabled);
    EXPECT_FALSE(conveyorRuns());

    // Counted afresh for each box, because the mixer's count keeps growing over the whole test.
    const int chimes = h.mixer().countOf("truck/box-in");
    h.press(b.position().xy());
    h.step();
    EXPECT_EQ(b.sprite()->layer, SortingLayer::DragLayer);
    EXPECT_TRUE(h.get("Hints/AtDoor").activeOwn());
    EXPECT_FALSE(b.animator()->enabled);
    h.moveTo(doorAt());
    h.step();
    EXPECT_FALSE(b.activeOwn()) << "loaded while the pointer is still down";
    // Seen going in: its load takes its place in the truck's stack, from the bottom up.
    GameObject& load = h.get("Truck/Loads/Load" + std::to_string(i));
    EXPECT_TRUE(load.activeOwn());
    EXPECT_NEAR(load.position().x, b.position().x, 0.05f) << "it starts where the box was let go";
    EXPECT_FALSE(h.get("Hints/AtDoor").activeOwn());
    EXPECT_EQ(h.mixer().countOf("truck/box-in"), chimes + 1);
    EXPECT_NEAR((h.get("CompletePS").position().xy() - doorAt()).length(), 0.0f, 1e-3f);
    // A loaded box leaves the front of the list: 2 are left after the first, 0 after the third.
    EXPECT_EQ(station->box.size(), size_t(2 - i));
    h.release();
    h.step();
    EXPECT_EQ(station->selectedItem, nullptr);
    if (i < 2) {
      // The belt runs 4 s in all: 1 s of pause, then the 3 s ride.
      EXPECT_TRUE(conveyorRuns());
      h.run(0.9f);
      // Waiting boxes stand 1.4 apart: Box1 at -8.0 and Box2 at -9.4. An unchanged x shows that
      // the ride has not begun.
      EXPECT_NEAR(box(i + 1).position().x, -8.0f - 1.4f * float(i), 1e-3f) << "the next box waits out the pause";
    }
  }
  EXPECT_FALSE(conveyorRuns());
  EXPECT_EQ(h.mixer().countOf("common/fanfare"), 1);
  const float truckX = h.get("Truck").position().x;
  // With the two frames since loading this makes 56, just under a second; the later 0.15 s adds 9
  // and brings the button.
  h.run(0.9f);
  EXPECT_FALSE(h.get("NextButton").activeOwn());
  EXPECT_LT(h.get("Truck/Loads/Load0").position().y, h.get("Truck/Loads/Load1").position().y);
  EXPECT_LT(h.get("Truck/Loads/Load1").position().y, h.get("Truck/Loads/Load2").position().y);
  EXPECT_TRUE(h.get("Truck/Door").collider()->bounds().contains(h.get("Truck/Loads/Load2").position().xy()));
  h.run(0.15f);
  EXPECT_TRUE(h.get("NextButton").activeOwn());
  // Then the truck drives off with its boxes, out of sight.
  h.run(2.5f);
  EXPECT_GT(h.get("Truck").position().x, truckX + 8.0f);
  EXPECT_TRUE(h.get("Truck/Loads/Load2").activeInTree());
  EXPECT_GT(h.get("Truck/Loads/Load2").position().x, 5.4f + 0.5f);
}

TEST_F(TruckTest, ABoxLetGoShortOfTheDoorGoesBackOnTheDefaultLayer) {
  waitReady();
  GameObject& b = box(0);
  const Vec2 from = b.position().xy();
  h.drag(from, {-0.2f, 1.5f}, 10);
  h.step();
  h.run(0.7f);  // a miss glides home first
  EXPECT_TRUE(b.activeOwn());
  EXPECT_NEAR((b.position().xy() - from).length(), 0.0f, 1e-3f);
  EXPECT_EQ(b.sprite()->layer, SortingLayer::Default);
  EXPECT_TRUE(b.animator()->enabled);
  EXPECT_FALSE(h.get("Hints/AtDoor").activeOwn());
  EXPECT_FALSE(station->stop);
  h.drag(from, doorAt(), 10);
  EXPECT_FALSE(b.activeOwn()) << "the box can be carried again";
}

TEST_F(TruckTest, OnlyTheFirstBoxCanBePickedUp) {
  waitReady();
  // The second box pulled over the first: the press still takes the first.
  box(1).setPosition(box(0).position());
  // The collider of a waiting box is off, so without this line the press could not hit the second
  // box at all and the test would prove nothing.
  box(1).collider()->setEnabled(true);
  h.press(box(0).position().xy());
  h.step();
  EXPECT_EQ(station->selectedItem, &box(0));
}

TEST_F(TruckTest, HoldingABoxStillOverTheDoorRunsNoDropTest) {
  waitReady();
  GameObject& doorway = h.get("Truck/Door");
  // With the door's collider off, the move onto it finds no door. Turning it on again afterwards
  // leaves the box over a live door with no pointer move since.
  doorway.collider()->setEnabled(false);
  h.press(box(0).position().xy());
  h.step();
  h.moveTo(doorAt());
  h.step();
  doorway.collider()->setEnabled(true);
  h.run(0.5f);
  EXPECT_TRUE(box(0).activeOwn()) << "held still: no test";
  h.moveTo(doorAt() + Vec2{0.05f, 0});
  h.step();
  EXPECT_FALSE(box(0).activeOwn()) << "the next move loads it";
}

TEST_F(TruckTest, WithOneBoxTheLoadGoesStraightToTheCelebration) {
  // Shortens only the script's list; Box1 stays in the scene, so its position can show below that
  // it never rode in.
  station->box.resize(1);
  waitReady();
  h.drag(box(0).position().xy(), doorAt(), 10);
  EXPECT_FALSE(box(0).activeOwn());
  EXPECT_FALSE(conveyorRuns());
  EXPECT_EQ(h.mixer().countOf("common/fanfare"), 1);
  // As long as a whole belt cycle, 1 s of pause and 3 s of ride, so a second box would have moved
  // by now.
  h.run(4.0f);
  EXPECT_FALSE(conveyorRuns()) << "the belt does not run again";
  EXPECT_NEAR(box(1).position().x, -8.0f, 1e-3f);
  EXPECT_TRUE(h.get("NextButton").activeOwn());
}

// Stands outside the fixture because the style must be set before the scene loads, and the fixture
// loads it in `SetUp`. Each style gets its own harness; style 1, for example, must put the
// tortilla packet on all three boxes.
TEST(TruckLabels, TheBoxesCarryThePacketsOfTheChosenStyle) {
  const char* looks[] = {"packing/packet-stick-sealed", "packing/packet-tortilla-sealed",
                         "packing/packet-round-sealed"};
  for (int style = 0; style < 3; ++style) {
    SCOPED_TRACE("chips style " + std::to_string(style));
    test::resetFlowStatics();
    SelectChips::choice = style;
    test::Harness h;
    ASSERT_TRUE(h.load("11. LoadingPackage Scene")) << h.error();
    h.step();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(h.get("Box" + std::to_string(i) + "/Label").sprite()->art, looks[style]);
  }
  test::resetFlowStatics();
}

}  // namespace
