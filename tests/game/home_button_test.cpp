#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "game/stations/farm/planting_potato.h"
#include "tests/game/flow_statics.h"
#include "tests/harness/harness.h"

namespace {

const char* const kStations[] = {"3. FarmingPotatoes", "4. Washing Potatoes(Factory)",
                                 "5. MiniGame",        "6. PeelingPotatoesScene",
                                 "8. Cutting Scene",   "9. Frying Scene",
                                 "10. PackingScene",   "11. LoadingPackage Scene"};

enum class Way { Button, BackKey };

struct HomeCase {
  std::string scene;
  Way way;
};

std::string caseName(const ::testing::TestParamInfo<HomeCase>& info) {
  std::string s;
  for (char c : info.param.scene)
    if (std::isalnum(static_cast<unsigned char>(c))) s += c;
  return s + (info.param.way == Way::Button ? "_button" : "_back");
}

std::vector<HomeCase> everyStationBothWays() {
  std::vector<HomeCase> out;
  for (const char* s : kStations) out.push_back({s, Way::Button}), out.push_back({s, Way::BackKey});
  return out;
}

// Offline: no armed interstitial and no rate-us pop-up stands between the child and home.
test::Harness::Options offline() {
  test::Harness::Options o;
  o.online = false;
  return o;
}

class HomeFromStation : public ::testing::TestWithParam<HomeCase> {
 protected:
  void SetUp() override { test::resetFlowStatics(); }
  test::Harness h{offline()};
};

// Half-way through its opening, the station is left by its home button or the back key,
// and the child arrives at the stage selection by way of the loading screen.
TEST_P(HomeFromStation, GoesThroughTheLoadingScreenToTheStageSelection) {
  ASSERT_TRUE(h.load(GetParam().scene)) << h.error();
  h.run(1.5f);
  if (GetParam().way == Way::Button) {
    engine::GameObject& home = h.get("HomeButton");
    ASSERT_TRUE(home.activeInTree());
    h.tap("HomeButton");
  } else {
    h.back();
  }
  h.step();
  EXPECT_EQ(h.mixer().countOf("common/click"), 1) << "the way home answers with a click";
  EXPECT_TRUE(h.runUntilScene("LoadingScene", 3)) << "still in " << h.sceneName();
  EXPECT_TRUE(h.runUntilScene("2. Selection Scene", 10)) << "still in " << h.sceneName();
}

INSTANTIATE_TEST_SUITE_P(EveryStation, HomeFromStation, ::testing::ValuesIn(everyStationBothWays()), caseName);

// The rate-us pop-up has frozen the frying station: the back key is the pop-up's, not a
// way out, and once the pop-up is answered the back key goes home.
TEST(HomeFromStation, WaitsWhileAPopUpHasFrozenTime) {
  test::resetFlowStatics();
  test::Harness h;
  ASSERT_TRUE(h.load("9. Frying Scene")) << h.error();
  ASSERT_TRUE(h.runUntil([] { return engine::Time::timeScale() == 0; }, 3));
  h.back();
  h.tap("HomeButton");
  h.run(2);
  EXPECT_EQ(h.sceneName(), "9. Frying Scene");
  ASSERT_TRUE(h.click("RateUs/PopUp/LaterButton"));
  h.step();
  h.back();
  EXPECT_TRUE(h.runUntilScene("2. Selection Scene", 12)) << "still in " << h.sceneName();
}

// Online the rate-us veil darkens over the fryer's first half second, then the prompt
// freezes time. A way home taken meanwhile still arrives, at full speed: the prompt never
// comes up over a scene on its way out, and no freeze outlives its scene.
struct EarlyHome {
  Way way;
  float after;
};

class HomeWhileTheVeilDarkens : public ::testing::TestWithParam<EarlyHome> {
 protected:
  void SetUp() override { test::resetFlowStatics(); }
  void TearDown() override { engine::Time::setTimeScale(1); }
  test::Harness h;
};

TEST_P(HomeWhileTheVeilDarkens, ReachesTheStageSelection) {
  ASSERT_TRUE(h.load("9. Frying Scene")) << h.error();
  h.run(GetParam().after);
  ASSERT_EQ(engine::Time::timeScale(), 1.0f) << "the prompt is not up yet";
  if (GetParam().way == Way::Button) {
    h.press(h.get("HomeButton").position().xy());
    h.release();
  } else {
    h.back();
  }
  ASSERT_TRUE(h.runUntilScene("LoadingScene", 3)) << "still in " << h.sceneName();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(h.runUntilScene("2. Selection Scene", 8))
      << "still in " << h.sceneName() << " at time scale " << engine::Time::timeScale();
}

INSTANTIATE_TEST_SUITE_P(FirstHalfSecond, HomeWhileTheVeilDarkens,
                         ::testing::Values(EarlyHome{Way::Button, 0.05f}, EarlyHome{Way::Button, 0.4f},
                                           EarlyHome{Way::BackKey, 0.05f}, EarlyHome{Way::BackKey, 0.4f}),
                         [](const auto& c) {
                           return std::string(c.param.way == Way::Button ? "button_" : "back_") +
                                  std::to_string(int(c.param.after * 100)) + "cs";
                         });

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A farm left after the first trench is as if never played: nothing is written.
TEST(HomeFromStation, StoresNothingOfAStationLeftHalfWay) {
  test::resetFlowStatics();
  test::Harness h{offline()};
  ASSERT_TRUE(h.load("3. FarmingPotatoes")) << h.error();
  h.step();
  engine::Prefs::setInt("ConsentSet", 1);
  std::string before = slurp(h.prefsPath());
  auto* pp = h.script<PlantingPotato>("Main Camera");
  ASSERT_NE(pp, nullptr);
  ASSERT_TRUE(h.runUntil([&] { return !pp->stop; }, 12));
  h.drag(pp->shovel->position().xy(), pp->trenchSoil.front()->position().xy() + engine::Vec2{0, 1.0f}, 20);
  h.run(1);
  h.back();
  ASSERT_TRUE(h.runUntilScene("2. Selection Scene", 12)) << "still in " << h.sceneName();
  EXPECT_EQ(engine::Prefs::getInt("level1Completed"), 0);
  EXPECT_EQ(slurp(h.prefsPath()), before);
}

}  // namespace
