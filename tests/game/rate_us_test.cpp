// The rate-us prompt of the frying scene across its starts: when it comes, what it
// pauses, and the counter after "later" and after "rate".
#include <gtest/gtest.h>

#include "game/ads/rate_us_script.h"
#include "game/menus/select_chips.h"
#include "game/stations/frying/fry_chips_and_add_flavour.h"
#include "tests/game/flow_statics.h"
#include "tests/game/gate_hands.h"
#include "tests/harness/harness.h"

namespace {
// Drives the frying scene through the harness, loading it once per counted start and reading the
// prompt, the veil and the static counter after each. The counter and the time scale outlive a
// scene load, so starts within one test build on each other while the fixture resets both between
// tests. The stored rating is kept apart from the counter, in the prefs.
constexpr const char* kFrying = "9. Frying Scene";

class RateUs : public ::testing::Test {
 protected:
  void SetUp() override { test::resetFlowStatics(); }
  // A test may end with the prompt still up, as the "later" one does, which leaves the time scale
  // at 0; it is global, so the next test would start frozen.
  void TearDown() override {
    test::resetFlowStatics();
    engine::Time::setTimeScale(1);
  }
  // One counted start of the scene; true when the prompt came up.
  bool start() {
    // EXPECT, since gtest's ASSERT macros return void and cannot be used in a function returning
    // bool. The 0.7 s outlasts the darkening, which is done within about 0.6 s.
    EXPECT_TRUE(h.load(kFrying)) << h.error();
    h.run(0.7f);
    return prompt();
  }
  bool prompt() { return h.get("RateUs/PopUp").activeInTree(); }
  float veil() { return h.get("RateUs/Veil").uiImage()->color.a; }
  test::Harness h;
};

TEST_F(RateUs, TheFirstStartDarkensThenAsksWithTheGamePausedBehind) {
  ASSERT_TRUE(h.load(kFrying)) << h.error();
  h.step();
  EXPECT_TRUE(FryChipsAndAddFlavour::isRateUsActive) << "no chips drop while it is coming";
  EXPECT_TRUE(h.get("RateUs/Veil").uiImage()->catchesInput);
  h.run(0.3f);
  EXPECT_FALSE(prompt());
  EXPECT_GT(veil(), 0.1f);
  EXPECT_LT(veil(), 0.5f);
  h.run(0.3f);
  ASSERT_TRUE(prompt());
  EXPECT_FLOAT_EQ(veil(), 0.5f);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);

  auto* fry = h.script<FryChipsAndAddFlavour>("Main Camera");
  // A copy taken before the press: it proves the spoon did not move, and later aims the second
  // press at the same spot.
  engine::Vec3 spoon = h.get("spoon").position();
  h.press(spoon.xy());
  EXPECT_FALSE(engine::Input::pointerDown()) << "the veil takes the press, the station never hears it";
  h.release();
  h.run(1.0f);
  EXPECT_EQ(h.get("spoon").position(), spoon);
  EXPECT_EQ(fry->fryer.phase(), Fryer::Phase::Waiting) << "the fryer waits";

  ASSERT_TRUE(h.click("RateUs/PopUp/LaterButton"));
  EXPECT_FALSE(prompt());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(FryChipsAndAddFlavour::isRateUsActive);
  EXPECT_FALSE(h.get("RateUs/Veil").uiImage()->catchesInput);
  EXPECT_EQ(RateUsScript::iterationCounter, 4);
  h.run(0.6f);
  EXPECT_FLOAT_EQ(veil(), 0.0f);
  EXPECT_NE(fry->fryer.phase(), Fryer::Phase::Waiting) << "and then starts";
  h.press(spoon.xy());
  EXPECT_TRUE(engine::Input::pointerDown()) << "the station has its pointer back";
  h.release();
}

TEST_F(RateUs, AfterLaterTheFifthCountedStartAsksAgain) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(h.click("RateUs/PopUp/LaterButton"));
  // Each start takes one off the 4 that "later" left: 3, 2, 1, 0. Only a start that finds 0 asks,
  // hence the fifth.
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(start()) << "start " << k << " after later";
  EXPECT_EQ(RateUsScript::iterationCounter, 0);
  EXPECT_TRUE(start());
}

TEST_F(RateUs, OfflineStartsSkipTheAskWithoutCountingAndRatingEndsItForGood) {
  h.platform().online = false;
  EXPECT_FALSE(start());
  // Had the offline start counted, this would read -1 and the online start below would not find 0.
  EXPECT_EQ(RateUsScript::iterationCounter, 0) << "the next counted start tries again";
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  h.platform().online = true;
  ASSERT_TRUE(start());

  ASSERT_TRUE(h.click("RateUs/PopUp/RateButton"));
  EXPECT_EQ(engine::Prefs::getInt("IsWeRated"), 0) << "not before the parental gate";
  ASSERT_TRUE(test::answerGate(h));
  EXPECT_EQ(engine::Prefs::getInt("IsWeRated"), 1);
  ASSERT_FALSE(h.platform().opened.empty());
  EXPECT_EQ(h.platform().opened.back(), "market://details?id=com.example.spudworks");
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  for (int k = 0; k < 6; ++k) EXPECT_FALSE(start());
  EXPECT_EQ(RateUsScript::iterationCounter, -6) << "it counts on below zero";

  test::resetFlowStatics();  // a new run: only the stored rating remains
  // Fresh statics alone would bring the prompt, as on a first start, so its absence comes from the
  // stored rating.
  EXPECT_FALSE(start());
}

}  // namespace
