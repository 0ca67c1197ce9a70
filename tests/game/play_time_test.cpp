// The grown-ups' play-time limit: counted in real play, warned of five minutes before,
// a rest at the next loading screen that only the gate or a later day ends, whatever the
// device's clock is turned back to.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/prefs.h"
#include "game/flow/loading_scene.h"
#include "game/flow/play_clock.h"
#include "game/parents/settings.h"
#include "tests/game/flow_statics.h"
#include "tests/game/gate_hands.h"
#include "tests/harness/harness.h"

namespace {
constexpr std::int64_t kDay = 86400;
// Noon of a day, so that a few hours either way stay within it.
constexpr std::int64_t kNoon = 20000 * kDay + kDay / 2;

class PlayTime : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetFlowStatics();
    h.platform().clock = kNoon;
  }
  void limit(int minutes, int played) {
    engine::Prefs::setInt("PlayLimit", minutes);
    engine::Prefs::setInt("PlaySeconds", played);
    engine::Prefs::setInt("PlayDay", int(kNoon / kDay));
  }
  bool resting() { return h.get("RestScreen/Veil").activeOwn(); }
  // The loading screen on its way from a station to the next one.
  void stationEnds() {
    LoadingScene::SceneNumber = 4;
    ASSERT_TRUE(h.load("LoadingScene")) << h.error();
    h.step();
  }
  test::Harness h;
};

TEST_F(PlayTime, OffByDefaultNothingIsCountedAndNoRestComes) {
  ASSERT_TRUE(h.load("8. Cutting Scene")) << h.error();
  h.run(30.0f);
  stationEnds();
  EXPECT_FALSE(resting());
  EXPECT_TRUE(h.runUntilScene("5. MiniGame", 5.0f));
  EXPECT_FALSE(engine::Prefs::hasKey("PlaySeconds"));
  EXPECT_FALSE(engine::Prefs::hasKey("PlayBreak"));
}

// Play goes on past the limit until the station ends; the loading screen then rests,
// with its soft sound, and is kept for a new start of the game.
TEST_F(PlayTime, TheLimitWaitsForTheStationsEnd) {
  limit(10, 590);
  ASSERT_TRUE(h.load("8. Cutting Scene")) << h.error();
  h.run(15.0f);
  EXPECT_EQ(h.sceneName(), "8. Cutting Scene") << "no rest in the middle of a station";
  EXPECT_GE(PlayClock::played(), 600.0);
  stationEnds();
  EXPECT_TRUE(resting());
  EXPECT_EQ(h.mixer().countOf("flow/break"), 1);
  EXPECT_EQ(engine::Prefs::getInt("PlayBreak"), 1);
  h.run(10.0f);
  EXPECT_EQ(h.sceneName(), "LoadingScene") << "the bar waits with the rest";
  // A new start of the game opens at the loading screen, and rests again.
  LoadingScene::SceneNumber = 0;
  ASSERT_TRUE(h.load("LoadingScene")) << h.error();
  h.step();
  EXPECT_TRUE(resting());
}

// Every tap on the rest screen and the back key are refused; the grown-ups' button asks
// the gate, and a grown-up's answer ends the rest with a new day's time.
TEST_F(PlayTime, TheRestRefusesEveryTapButTheGate) {
  limit(10, 600);
  stationEnds();
  ASSERT_TRUE(resting());
  for (float x = -5.0f; x <= 5.0f; x += 1.25f)
    for (float y = -3.2f; y <= 3.2f; y += 1.6f) {
      if (x > 3.7f && y < -2.0f) continue;  // the grown-ups' button
      h.tapAt({x, y});
      h.step();
    }
  h.back();
  h.run(3.0f);
  EXPECT_TRUE(resting());
  EXPECT_EQ(h.sceneName(), "LoadingScene");
  EXPECT_FALSE(ParentalGate::instance->isOpen()) << "no tap but the button asks the gate";
  ASSERT_TRUE(h.click("RestScreen/Veil/GrownUpsButton"));
  ASSERT_TRUE(ParentalGate::instance->isOpen());
  h.back();
  h.step(2);
  EXPECT_FALSE(ParentalGate::instance->isOpen()) << "the back key closes the gate";
  EXPECT_TRUE(resting());
  ASSERT_TRUE(h.click("RestScreen/Veil/GrownUpsButton"));
  ASSERT_TRUE(test::answerGate(h));
  h.step();
  EXPECT_FALSE(resting());
  EXPECT_LT(PlayClock::played(), 1.0);
  EXPECT_TRUE(h.runUntilScene("5. MiniGame", 5.0f)) << "the way goes on";
}

// The device's clock turned back (an hour, a day, a year) gives no time; a later day ends
// the rest, and a clock turned back after that does not bring it back.
TEST_F(PlayTime, AClockTurnedBackGivesNoTimeALaterDayDoes) {
  limit(10, 600);
  stationEnds();
  ASSERT_TRUE(resting());
  for (std::int64_t back : {std::int64_t(3600), kDay, 365 * kDay}) {
    h.platform().clock = kNoon - back;
    h.run(1.0f);
    EXPECT_TRUE(resting()) << back << " s back";
  }
  h.platform().clock = kNoon + kDay;
  h.step(2);
  EXPECT_FALSE(resting());
  EXPECT_LT(PlayClock::played(), 1.0);
  EXPECT_TRUE(h.runUntilScene("5. MiniGame", 5.0f));
  h.platform().clock = kNoon;
  h.run(5.0f);
  EXPECT_EQ(engine::Prefs::getInt("PlayDay"), int(kNoon / kDay) + 1) << "the latest day seen stays";
  EXPECT_LT(PlayClock::played(), 10.0) << "the earlier day's time does not come back";
}

// Five minutes before the limit a small clock shows for a while, once, with a soft ding.
TEST_F(PlayTime, FiveMinutesBeforeASmallClockWarns) {
  limit(10, 296);
  ASSERT_TRUE(h.load("8. Cutting Scene")) << h.error();
  h.run(2.0f);
  ASSERT_NE(PlayClock::instance, nullptr);
  EXPECT_FALSE(PlayClock::instance->warning());
  h.run(3.0f);
  EXPECT_TRUE(PlayClock::instance->warning());
  EXPECT_EQ(h.mixer().countOf("flow/warn"), 1);
  h.run(PlayClock::kWarnShown);
  EXPECT_FALSE(PlayClock::instance->warning());
  h.run(20.0f);
  EXPECT_EQ(h.mixer().countOf("flow/warn"), 1) << "once";
}

// The corner's button takes each limit in turn, and what it stores is what it shows.
TEST_F(PlayTime, TheCornerChoosesALimitAndRemembersIt) {
  ASSERT_TRUE(test::openCornerPastTheGate(h)) << h.error();
  const std::string choice = "ParentsCorner/Veil/Panel/PlayTimeRow/Choice";
  EXPECT_EQ(h.get(choice + "/Label").uiText()->text, "Off");
  for (int minutes : {10, 20, 30, 45, 0}) {
    ASSERT_TRUE(h.click(choice));
    h.step();
    EXPECT_EQ(Settings::kept(Kept::PlayLimit), minutes);
    EXPECT_EQ(h.get(choice + "/Label").uiText()->text, minutes ? std::to_string(minutes) + " min" : "Off");
  }
}

}  // namespace
