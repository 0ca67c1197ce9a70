// The station skeleton through a small probe station: a press becomes OnTouchBegin, a
// pick-up lifts onto the drag layer, a drop puts back, a delivery ends the station.
#include <gtest/gtest.h>

#include "engine/scene/script_registry.h"
#include "game/flow/level_script.h"
#include "tests/game/fake_ads.h"
#include "tests/game/flow_statics.h"
#include "tests/harness/harness.h"

namespace {

// One item to carry onto one target, written the way a station uses the skeleton.
class ProbeStation : public LevelScript {
 public:
  // The options asked for here are what the first test reads back: one hide on the banner, and
  // GameManager::isBannerHide and showAds both true.
  ProbeStation() : LevelScript({.hidesBanner = true, .armsInterstitial = true, .stepBursts = false}) {}
  SPUD_FIELD(engine::GameObject*, item);
  SPUD_FIELD(engine::GameObject*, target);
  SPUD_FIELD(engine::GameObject*, hint);
  int begins = 0, ends = 0, targetTests = 0;
  bool delivered = false;

  // begins goes up before the early return, so it counts presses the station ignores as well.
  // After the delivery a press no longer picks the item up.
  void OnTouchBegin() override {
    ++begins;
    refreshLocation();
    if (stop || delivered) return;
    pickUpFrom({item}, hint);
  }
  // targetsTried() is read before and after dragOnto, and its growth is the number of target tests
  // this move made: a list going from 0 to 1 adds 1, a move that tests nothing adds 0. A null
  // result means the item has not landed, so the carry simply goes on.
  void OnTouchMoved() override {
    size_t tried = targetsTried().size();
    engine::GameObject* landed = dragOnto(*target, hint);
    targetTests += int(targetsTried().size() - tried);
    if (!landed) return;
    delivered = true;
    TaskComplete();
    startSequence(nextScene());
  }
  // Runs on each release, also the one after a landing, when nothing is held any more.
  void OnTouchEnded() override {
    ++ends;
    letGo(hint);
  }
};

// Loads the probe scene anew for each test. The banner and the script's registration must be in
// place before loadFile, because the scene start hides the banner and the scene names ProbeStation
// as a script.
class Skeleton : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetFlowStatics();
    MobAdsNetwork::bannerView = banner;
    engine::ScriptRegistry::global().add<ProbeStation>("ProbeStation");
    ASSERT_TRUE(h.loadFile(SPUD_TESTS_DIR "/game/fixtures/probe_station.scene.json")) << h.error();
    h.step();
    probe = h.script<ProbeStation>("Main Camera");
    ASSERT_NE(probe, nullptr);
  }
  int layerOf(const std::string& path) { return h.get(path).sprite()->layer; }

  test::Harness h;
  std::shared_ptr<test::CountingBanner> banner = std::make_shared<test::CountingBanner>();
  ProbeStation* probe = nullptr;
  // Must match where the fixture scene puts Item: every pick-up in these tests presses here.
  const engine::Vec2 itemStart{-3, 0};
};

TEST_F(Skeleton, SceneStartHidesTheBannerArmsTheAdAndHidesTheNextButton) {
  EXPECT_EQ(banner->hides, 1);
  EXPECT_TRUE(GameManager::isBannerHide);
  EXPECT_TRUE(GameManager::showAds);
  EXPECT_FALSE(h.get("NextButton").activeOwn());
  EXPECT_FLOAT_EQ(h.world().camera().aspect, 1.5f);
}

TEST_F(Skeleton, APressAndAReleaseInOnePollArePressFirstAndReleaseLater) {
  // Both events are queued before a single step, so one poll finds them together. The press is
  // handled in that frame and the release in the next, which leaves selectedItem readable in
  // between.
  auto& q = h.engine().inputQueue();
  q.push({engine::InputEvent::Kind::PointerDown, h.toScreen(itemStart)});
  q.push({engine::InputEvent::Kind::PointerUp, h.toScreen(itemStart)});
  h.step();
  EXPECT_EQ(probe->begins, 1);
  EXPECT_EQ(probe->ends, 0);
  EXPECT_EQ(probe->selectedItem, &h.get("Item")) << "the picked object stays held for now";
  h.step();
  EXPECT_EQ(probe->ends, 1);
  EXPECT_EQ(probe->selectedItem, nullptr);
  EXPECT_FALSE(probe->stop);
}

TEST_F(Skeleton, ACarriedObjectRidesTheDragLayerAndGoesBackWhenDroppedElsewhere) {
  h.press(itemStart);
  EXPECT_EQ(layerOf("Item"), SortingLayer::DragLayer);
  EXPECT_EQ(layerOf("Item/Glint"), SortingLayer::DragLayer) << "inactive children are lifted too";
  EXPECT_TRUE(h.get("Hint").activeOwn());
  EXPECT_FALSE(h.get("Item").animator()->enabled) << "idle animation off while carried";
  EXPECT_EQ(h.mixer().countOf("common/click"), 1);
  h.moveTo({0, 2});
  EXPECT_EQ(h.get("Item").position().xy(), (engine::Vec2{0, 2}));
  h.release();
  // A miss answers: a soft "try again", a glide home and a little shake.
  EXPECT_EQ(h.mixer().countOf("common/try-again"), 1);
  EXPECT_NE(h.get("Item").position().xy(), itemStart) << "it glides, it does not jump";
  h.run(0.7f);
  EXPECT_EQ(h.get("Item").position().xy(), itemStart);
  EXPECT_EQ(layerOf("Item"), SortingLayer::DefaultLayer);
  EXPECT_EQ(layerOf("Item/Glint"), SortingLayer::DefaultLayer);
  EXPECT_FALSE(h.get("Hint").activeOwn());
  EXPECT_TRUE(h.get("Item").animator()->enabled);
  EXPECT_EQ(probe->selectedItem, nullptr);
}

// Caught again on its way home, the object still belongs at home; a mere tap is no miss.
TEST_F(Skeleton, AMissGrabbedMidGlideStillGoesHomeAndATapIsNoMiss) {
  h.drag(itemStart, {0, 2}, 5);
  h.step(4);
  // Four frames after the miss the item is still under way. Were it home already, the second drag
  // would be an ordinary pick-up and prove nothing about a glide cut short.
  engine::Vec2 midway = h.get("Item").position().xy();
  ASSERT_NE(midway, itemStart);
  h.drag(midway, {-2, 2}, 5);
  h.run(0.7f);
  EXPECT_EQ(h.get("Item").position().xy(), itemStart);
  EXPECT_EQ(h.mixer().countOf("common/try-again"), 2);
  h.tapAt(itemStart);
  h.run(0.7f);
  EXPECT_EQ(h.mixer().countOf("common/try-again"), 2);
  EXPECT_EQ(h.get("Item").position().xy(), itemStart);
}

TEST_F(Skeleton, HoldingThePointerStillRunsNoTargetTest) {
  h.press(itemStart);
  h.moveTo({1, 1});
  // The press alone tests no target; the first move makes the count 1. Thirty frames with the
  // pointer at rest add none, and half a unit more to the right makes it 2.
  EXPECT_EQ(probe->targetTests, 1);
  h.step(30);
  EXPECT_EQ(probe->targetTests, 1);
  h.moveTo({1.5f, 1});
  EXPECT_EQ(probe->targetTests, 2);
}

TEST_F(Skeleton, TheLastDeliveryCelebratesAndShowsTheNextButtonASecondLater) {
  h.press(itemStart);
  h.moveTo({3, 0});
  ASSERT_TRUE(probe->delivered);
  // Landed: let go of, its hint gone, the station still busy until it says otherwise.
  EXPECT_EQ(probe->selectedItem, nullptr);
  EXPECT_FALSE(h.get("Hint").activeOwn());
  EXPECT_TRUE(probe->stop);
  EXPECT_EQ(h.mixer().countOf("common/fanfare"), 1);
  // Which of the four cheers plays is left open, so their counts are summed and only the total
  // must be 1.
  int cheers = 0;
  for (const char* c : {"common/cheer-yay", "common/cheer-welldone", "common/cheer-awesome", "common/cheer-greatjob"})
    cheers += h.mixer().countOf(c);
  EXPECT_EQ(cheers, 1);
  EXPECT_TRUE(h.get("EndPS").particles()->isPlaying());
  // Hidden at 0.95 s and shown at 1.05 s: together the two checks pin the delay to about a second.
  h.run(0.95f);
  EXPECT_FALSE(h.get("NextButton").activeOwn());
  h.run(0.1f);
  EXPECT_TRUE(h.get("NextButton").activeOwn());
  // The finger has been down since the press on the item, so it is lifted before the button is
  // clicked.
  h.release();
  EXPECT_TRUE(h.click("NextButton"));
  EXPECT_TRUE(h.runUntilScene("LoadingScene", 1.0f));
}

}  // namespace
