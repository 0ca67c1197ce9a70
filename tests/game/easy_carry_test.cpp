// Easy carry through the real truck and cutting scenes: taps instead of drags, a finger
// held on the crank instead of circles.
#include <gtest/gtest.h>

#include "engine/script_api.h"
#include "game/flow/easy_carry.h"
#include "game/menus/select_chips.h"
#include "game/parents/settings.h"
#include "game/stations/cutting/cutting_script.h"
#include "game/stations/cutting/handle_rotation.h"
#include "game/stations/truck/loading_script.h"
#include "tests/game/flow_statics.h"
#include "tests/harness/harness.h"

using engine::GameObject;
using engine::Vec2;

namespace {

class TruckEasyCarry : public ::testing::Test {
 protected:
  void open(bool easyCarry) {
    test::resetFlowStatics();
    if (easyCarry) Settings::set(Setting::EasyCarry, true);
    ASSERT_TRUE(h.load("11. LoadingPackage Scene")) << h.error();
    h.step();
    station = h.script<LoadingScript>("Main Camera");
    ASSERT_NE(station, nullptr);
    ASSERT_TRUE(h.runUntil([&] { return !station->stop; }, 5.0f)) << "no box became ready";
    home = box().position().xy();
  }
  GameObject& box() { return *station->box.front(); }
  Vec2 doorAt() { return h.get("Truck/Door").position().xy(); }
  void settle() {
    ASSERT_TRUE(h.runUntil([] { return !EasyCarry::busy(); }, 2.0f)) << "the glide never ended";
  }

  test::Harness h;
  LoadingScript* station = nullptr;
  Vec2 home;
};

TEST_F(TruckEasyCarry, TapPicksUpTapElsewherePutsBackTapTheDoorLoads) {
  open(true);
  GameObject& b = box();
  const Vec2 scale = b.localScale();
  h.tapAt(home);
  h.step();
  EXPECT_EQ(station->selectedItem, &b) << "still held after the finger is lifted";
  EXPECT_EQ(b.sprite()->layer, SortingLayer::DragLayer);
  EXPECT_GT(b.localScale().x, scale.x) << "a held object looks held";
  EXPECT_TRUE(h.get("Hints/AtDoor").activeOwn());
  h.run(0.5f);
  EXPECT_NEAR((b.position().xy() - home).length(), 0.0f, 1e-3f) << "waits where it was while held";

  // Anywhere but the door: it glides there and goes back as if let go there, a miss.
  const int misses = h.mixer().countOf("common/try-again");
  h.tapAt({-0.2f, 1.5f});
  settle();
  EXPECT_EQ(station->selectedItem, nullptr);
  EXPECT_EQ(h.mixer().countOf("common/try-again"), misses + 1);
  h.run(0.6f);
  EXPECT_NEAR((b.position().xy() - home).length(), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(b.localScale().x, scale.x);
  EXPECT_EQ(b.sprite()->layer, SortingLayer::Default);
  EXPECT_FALSE(station->stop);
  EXPECT_TRUE(b.activeOwn());

  // Picked again and sent to the door; a tap during the glide changes nothing.
  h.tapAt(home);
  h.tapAt(doorAt());
  EXPECT_TRUE(EasyCarry::busy()) << "gliding";
  EXPECT_TRUE(b.activeOwn()) << "lands at the end of the glide, not at the tap";
  h.tapAt({-3.0f, -2.0f});
  settle();
  EXPECT_FALSE(b.activeOwn()) << "loaded through the door";
  EXPECT_EQ(station->box.size(), size_t(2));
  EXPECT_EQ(station->selectedItem, nullptr);
}

TEST_F(TruckEasyCarry, OffByDefaultATapPutsTheBoxStraightBack) {
  open(false);
  EXPECT_FALSE(EasyCarry::on());
  h.tapAt(home);
  h.step();
  EXPECT_EQ(station->selectedItem, nullptr);
  h.tapAt(doorAt());
  h.run(1.0f);
  EXPECT_TRUE(box().activeOwn()) << "a tap on the door carries nothing";
}

TEST_F(TruckEasyCarry, ADragStillCarriesWithEasyCarryOn) {
  open(true);
  GameObject& b = box();
  h.drag(home, doorAt(), 10);
  EXPECT_FALSE(b.activeOwn());
  EXPECT_FALSE(EasyCarry::busy());
}

// A finger held still on the crank turns it: one chips piece every twenty frames, as a
// hand turning it would make them; without easy carry the same finger turns nothing.
TEST(CrankEasyCarry, AFingerHeldStillTurnsTheCrankOnlyWithEasyCarry) {
  for (bool easy : {false, true}) {
    SCOPED_TRACE(easy ? "easy carry on" : "easy carry off");
    test::resetFlowStatics();
    test::Harness h;
    if (easy) Settings::set(Setting::EasyCarry, true);
    ASSERT_TRUE(h.load("8. Cutting Scene")) << h.error();
    h.step();
    auto* station = h.script<CuttingScript>("Main Camera");
    h.drag(h.get("Potato0").position().xy(), {1.5f, 1.95f}, 20);
    ASSERT_TRUE(h.runUntil([&] { return station->cutting(); }, 4.5f)) << "the potato never went in";
    h.step();
    GameObject& handle = h.get("Handle");
    const float rest = handle.rotation();
    const size_t pieces = station->slices.size();
    h.press(handle.boxCollider()->bounds().center());
    h.step(41);
    if (easy) {
      EXPECT_GT(handle.rotation(), rest + 90.0f) << "turned counter-clockwise";
      EXPECT_EQ(station->slices.size(), pieces - 2);
    } else {
      EXPECT_FLOAT_EQ(handle.rotation(), rest);
      EXPECT_EQ(station->slices.size(), pieces);
    }
    h.release();
  }
}

}  // namespace
