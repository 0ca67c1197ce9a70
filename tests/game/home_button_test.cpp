#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "game/stations/farm/planting_potato.h"
#include "tests/game/flow_statics.h"
#include "tests/game/room_walk.h"
#include "tests/harness/harness.h"

namespace {

const char* const kVeil = "LeaveQuestion/Veil";
const char* const kHouse = "LeaveQuestion/Veil/Panel/House";
const char* const kPlay = "LeaveQuestion/Veil/Panel/Play";

enum class Way { Button, BackKey };

struct HomeCase {
  std::string scene;
  Way way;
};

std::string caseName(const ::testing::TestParamInfo<HomeCase>& info) {
  return test::stem(info.param.scene) + (info.param.way == Way::Button ? "_button" : "_back");
}

// Every station, and the chips selection between two of them.
std::vector<HomeCase> everyWayOut() {
  std::vector<HomeCase> out;
  for (const std::string& s : test::waysOut()) out.push_back({s, Way::Button}), out.push_back({s, Way::BackKey});
  return out;
}

// Offline: no armed interstitial and no rate-us pop-up stands between the child and home.
test::Harness::Options offline() {
  test::Harness::Options o;
  o.online = false;
  return o;
}

bool asking(const test::Harness& h) { return h.get(kVeil).activeInTree(); }

void askBy(test::Harness& h, Way way) {
  if (way == Way::Button) {
    ASSERT_TRUE(h.get("HomeButton").activeInTree());
    h.tap("HomeButton");
  } else {
    h.back();
  }
  h.step();
}

class HomeFromStation : public ::testing::TestWithParam<HomeCase> {
 protected:
  void SetUp() override { test::resetFlowStatics(); }
  test::Harness h{offline()};
};

// Half-way through its opening, the home button or the back key asks first and the
// station stands still; the house then leads by way of the loading screen to the stage
// selection, which runs as usual.
TEST_P(HomeFromStation, AsksThenTheHouseGoesToTheStageSelection) {
  ASSERT_TRUE(h.load(GetParam().scene)) << h.error();
  h.run(1.5f);
  askBy(h, GetParam().way);
  EXPECT_EQ(h.mixer().countOf("common/click"), 1) << "the way home answers with a click";
  EXPECT_TRUE(asking(h));
  EXPECT_EQ(engine::Time::timeScale(), 0) << "the station waits for the answer";
  h.run(2);
  EXPECT_EQ(h.sceneName(), GetParam().scene) << "a question is not a way out";
  h.tap(kHouse);
  EXPECT_TRUE(h.runUntilScene("LoadingScene", 3)) << "still in " << h.sceneName();
  EXPECT_TRUE(h.runUntilScene("2. Selection Scene", 10)) << "still in " << h.sceneName();
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

// The play arrow closes the question: the station goes on where it was and its home
// button asks again.
TEST_P(HomeFromStation, PlayStaysWhereItWas) {
  ASSERT_TRUE(h.load(GetParam().scene)) << h.error();
  h.run(1.5f);
  askBy(h, GetParam().way);
  ASSERT_TRUE(asking(h));
  h.tap(kPlay);
  EXPECT_FALSE(asking(h));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  h.run(3);
  EXPECT_EQ(h.sceneName(), GetParam().scene);
  askBy(h, GetParam().way);
  EXPECT_TRUE(asking(h)) << "the way home asks again";
}

INSTANTIATE_TEST_SUITE_P(EveryStation, HomeFromStation, ::testing::ValuesIn(everyWayOut()), caseName);

class LeaveQuestion : public ::testing::Test {
 protected:
  void SetUp() override { test::resetFlowStatics(); }
  test::Harness h{offline()};
};

// The question up is the top-most pop-up: the back key and a tap beside the panel close
// it alone (the back key that closes it does not ask again), and play goes on.
TEST_F(LeaveQuestion, TheBackKeyAndATapBesideItPlayOn) {
  ASSERT_TRUE(h.load("5. MiniGame")) << h.error();
  h.run(1.5f);
  for (Way answer : {Way::BackKey, Way::Button}) {
    askBy(h, Way::Button);
    ASSERT_TRUE(asking(h));
    if (answer == Way::BackKey) h.back();
    else h.tapAt({0, -3.2f});
    h.step(3);
    EXPECT_FALSE(asking(h));
    EXPECT_EQ(engine::Time::timeScale(), 1);
  }
  h.run(2);
  EXPECT_EQ(h.sceneName(), "5. MiniGame");
}

// Once the house has begun the fade, neither the back key nor the home button asks
// again, and time runs on into the loading screen.
TEST_F(LeaveQuestion, NoQuestionOnceTheSceneIsLeaving) {
  ASSERT_TRUE(h.load("8. Cutting Scene")) << h.error();
  h.run(1);
  askBy(h, Way::BackKey);
  h.tap(kHouse);
  h.step(5);
  h.back();
  h.tap("HomeButton");
  h.step();
  EXPECT_FALSE(asking(h));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(h.runUntilScene("2. Selection Scene", 10)) << "still in " << h.sceneName();
}

// A scene that ends with the question up does not hand its stillness to the next one.
TEST_F(LeaveQuestion, TheNextSceneStartsWithTimeRunning) {
  ASSERT_TRUE(h.load("10. PackingScene")) << h.error();
  h.run(1);
  askBy(h, Way::BackKey);
  ASSERT_EQ(engine::Time::timeScale(), 0);
  ASSERT_TRUE(h.load("2. Selection Scene")) << h.error();
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

// The rate-us pop-up over the frying station, darkening and then frozen: the back key and
// the home button are the pop-up's, not a question; once it is answered they ask again.
TEST(HomeFromStation, WaitsWhileAnotherPopUpIsUp) {
  test::resetFlowStatics();
  test::Harness h;
  ASSERT_TRUE(h.load("9. Frying Scene")) << h.error();
  h.step(3);
  ASSERT_GT(engine::Time::timeScale(), 0) << "the veil is still darkening";
  h.back();
  EXPECT_FALSE(asking(h));
  ASSERT_TRUE(h.runUntil([] { return engine::Time::timeScale() == 0; }, 3));
  h.back();
  h.tap("HomeButton");
  h.run(2);
  EXPECT_FALSE(asking(h));
  EXPECT_EQ(h.sceneName(), "9. Frying Scene");
  ASSERT_TRUE(h.click("RateUs/PopUp/LaterButton"));
  h.step();
  h.back();
  h.step();
  ASSERT_TRUE(asking(h));
  h.tap(kHouse);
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
  h.step();
  // The question opens unless the prompt's veil already darkens; then the prompt is the
  // top-most and home asks once it is answered.
  if (!asking(h)) {
    ASSERT_TRUE(h.runUntil([&] { return h.get("RateUs/PopUp/LaterButton").activeInTree(); }, 3))
        << "neither question nor prompt";
    h.tap("RateUs/PopUp/LaterButton");
    h.run(0.5f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the prompt gives the time back";
    askBy(h, GetParam().way);
    ASSERT_TRUE(asking(h)) << "home asks once the prompt is gone";
  }
  h.tap(kHouse);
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
  h.step();
  h.tap(kHouse);
  ASSERT_TRUE(h.runUntilScene("2. Selection Scene", 12)) << "still in " << h.sceneName();
  EXPECT_EQ(engine::Prefs::getInt("level1Completed"), 0);
  EXPECT_EQ(slurp(h.prefsPath()), before);
}

}  // namespace
