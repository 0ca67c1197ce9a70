// The map of the stations: on the loading screen on the way to each, in the stage
// selection, and carrying on from its glow where a child left the factory.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "game/flow/factory_map.h"
#include "game/flow/factory_run.h"
#include "game/flow/loading_scene.h"
#include "game/menus/select_chips.h"
#include "game/stations/frying/fry_chips_and_add_flavour.h"
#include "tests/game/flow_statics.h"
#include "tests/game/room_walk.h"
#include "tests/harness/harness.h"

namespace {
constexpr const char* kSelection = "2. Selection Scene";
constexpr const char* kHouse = "LeaveQuestion/Veil/Panel/House";

test::Harness::Options offline() {
  test::Harness::Options o;
  o.online = false;
  return o;
}

class FactoryMapTest : public ::testing::Test {
 protected:
  void SetUp() override { test::resetFlowStatics(); }
  FactoryMap& map() { return *h.script<FactoryMap>("FactoryMap"); }
  test::Harness h{offline()};
};

// On the way to each scene of the game the map lights the next station and ticks the ones
// before (the farm once it is done); the menus show none. The bar fills as it always did.
TEST_F(FactoryMapTest, TheLoadingScreenShowsWhereTheChildIsGoing) {
  for (bool farmDone : {false, true}) {
    engine::Prefs::setInt("level1Completed", farmDone ? 1 : 0);
    for (int number = 0; number <= 12; ++number) {
      SCOPED_TRACE("scene number " + std::to_string(number) + (farmDone ? ", farm done" : ""));
      test::resetFlowStatics();
      engine::Prefs::setInt("level1Completed", farmDone ? 1 : 0);
      LoadingScene::SceneNumber = number;
      ASSERT_TRUE(h.load("LoadingScene")) << h.error();
      h.step();
      const int place = factory_run::placeOf(number);
      ASSERT_EQ(h.get("FactoryMap").activeOwn(), place >= 0);
      if (place < 0) continue;
      EXPECT_EQ(map().glowing(), place < 8 ? place : -1);
      for (int p = 0; p < 8; ++p) EXPECT_EQ(map().ticked(p), p == 0 ? farmDone : p < place) << "place " << p;
    }
  }
  // The chips selection leads to the cutter's place; the final scene ticks them all.
  EXPECT_EQ(factory_run::placeOf(6), factory_run::placeOf(7));
  EXPECT_EQ(factory_run::placeOf(11), 8);
}

// An old file (no kept place): the farm glows; once the farm is done, it is ticked and the
// washing line glows; a locked factory does not carry on, an open one does.
TEST_F(FactoryMapTest, TheStageSelectionTicksTheFarmAndCarriesOnOnlyIntoAnOpenFactory) {
  ASSERT_TRUE(h.load(kSelection)) << h.error();
  h.step();
  EXPECT_EQ(map().glowing(), 0);
  EXPECT_FALSE(map().ticked(0));
  engine::Prefs::setInt("level1Completed", 1);
  ASSERT_TRUE(h.load(kSelection)) << h.error();
  h.step();
  EXPECT_TRUE(map().ticked(0));
  EXPECT_EQ(map().glowing(), 1);
  engine::Prefs::setInt("FactoryAt", 9);
  ASSERT_TRUE(h.load(kSelection)) << h.error();
  h.run(2.0f);
  EXPECT_EQ(map().glowing(), factory_run::placeOf(9));
  for (int p = 1; p < 8; ++p) EXPECT_EQ(map().ticked(p), p < factory_run::placeOf(9)) << "place " << p;
  h.tap("FactoryMap/Glow");
  h.run(1.0f);
  EXPECT_EQ(h.sceneName(), kSelection) << "the factory's door is still locked";
  engine::Prefs::setInt("DoorUnlocked", 1);
  ASSERT_TRUE(h.load(kSelection)) << h.error();
  h.run(2.0f);
  h.tap("FactoryMap/Glow");
  EXPECT_TRUE(h.runUntilScene("10. PackingScene", 10)) << "still in " << h.sceneName();
}

// A farm not yet played glows first and its glow leads to it, door or no door.
TEST_F(FactoryMapTest, TheFarmsGlowLeadsToTheFarm) {
  ASSERT_TRUE(h.load(kSelection)) << h.error();
  h.run(2.0f);
  h.tap("FactoryMap/Glow");
  EXPECT_TRUE(h.runUntilScene("3. FarmingPotatoes", 10)) << "still in " << h.sceneName();
}

// Every factory station left by its home button or the back key: the stage selection's
// map glows there, and its glow carries on there from its start with the style (and the
// flavour) chosen before.
enum class Way { Button, BackKey };
struct LeaveCase {
  std::string scene;
  Way way;
};

class LeaveTheFactory : public ::testing::TestWithParam<LeaveCase> {
 protected:
  void SetUp() override { test::resetFlowStatics(); }
  test::Harness h{offline()};
};

TEST_P(LeaveTheFactory, TheMapCarriesOnAtTheStationLeft) {
  const LeaveCase& c = GetParam();
  engine::Prefs::setInt("level1Completed", 1);
  engine::Prefs::setInt("DoorUnlocked", 1);
  SelectChips::choice = 2;
  FryChipsAndAddFlavour::flavourChoice = 1;
  ASSERT_TRUE(h.load(c.scene)) << h.error();
  h.run(1.5f);
  if (c.way == Way::Button) h.tap("HomeButton");
  else h.back();
  h.step();
  h.tap(kHouse);
  ASSERT_TRUE(h.runUntilScene(kSelection, 10)) << "still in " << h.sceneName();
  // A new run's choices, as after a new start of the game.
  test::resetFlowStatics();
  h.run(2.0f);
  auto* map = h.script<FactoryMap>("FactoryMap");
  ASSERT_NE(map, nullptr);
  const int number = LoadingScene::numberOf(c.scene);
  EXPECT_EQ(map->glowing(), factory_run::placeOf(number));
  h.tap("FactoryMap/Glow");
  ASSERT_TRUE(h.runUntilScene(c.scene, 10)) << "still in " << h.sceneName();
  if (number != 6) {
    EXPECT_EQ(SelectChips::choice, 2) << "the style chosen before";
  }
  if (number > 8) {
    EXPECT_EQ(FryChipsAndAddFlavour::flavourChoice, 1) << "the flavour chosen before";
  }
}

std::vector<LeaveCase> everyFactoryStation() {
  std::vector<LeaveCase> out;
  for (const std::string& s : test::factoryRooms()) out.push_back({s, Way::Button}), out.push_back({s, Way::BackKey});
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryStation, LeaveTheFactory, ::testing::ValuesIn(everyFactoryStation()), [](const auto& c) {
  return test::stem(c.param.scene) + (c.param.way == Way::Button ? "_button" : "_back");
});

}  // namespace
