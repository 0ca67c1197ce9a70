#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/flow/easy_carry.h"
#include "game/flow/idle_hint.h"
#include "game/flow/level_script.h"
#include "game/parents/settings.h"
#include "game/stations/cutting/cutting_script.h"
#include "game/stations/cutting/handle_rotation.h"
#include "game/stations/farm/planting_potato.h"
#include "game/stations/frying/fry_chips_and_add_flavour.h"
#include "game/stations/washing/cleaning_script.h"
#include "tests/game/flow_statics.h"
#include "tests/game/room_walk.h"
#include "tests/harness/harness.h"

using engine::Vec2;

namespace {

std::string stem(const ::testing::TestParamInfo<std::string>& info) { return test::stem(info.param); }

// Offline, so that no rate-us pop-up freezes the fryer.
test::Harness::Options offline() {
  test::Harness::Options o;
  o.online = false;
  return o;
}

class IdleHintAt : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    test::resetFlowStatics();
    ASSERT_TRUE(h.load(GetParam())) << h.error();
    h.step();
    idle = h.script<IdleHint>("IdleHint");
    ASSERT_NE(idle, nullptr);
    level = h.script<LevelScript>("Main Camera");
    ASSERT_NE(level, nullptr);
  }
  bool finished() const { return level->button && level->button->activeOwn(); }
  /// The game time until the hand next shows, at most `limit`.
  float untilShown(float limit) {
    float t = 0;
    for (; t < limit && !idle->showing(); t += 1.0f / 60.0f) h.step();
    return t;
  }
  /// Makes the hint's gesture as a finger would.
  void follow(const Hint& hint) {
    Vec2 from = hint.start(), to = hint.end();
    switch (hint.gesture) {
      case Hint::Gesture::Tap: h.tapAt(from); break;
      case Hint::Gesture::Drag: {
        std::vector<Vec2> path = hint.path();
        h.press(path.front());
        for (size_t i = 1; i < path.size(); ++i)
          for (int k = 1; k <= 30; ++k) h.moveTo(path[i - 1] + (path[i] - path[i - 1]) * (float(k) / 30));
        h.release();
        break;
      }
      case Hint::Gesture::Turn: {
        Vec2 r = from - to;
        h.press(from);
        for (int i = 1; i <= 40; ++i) {
          float a = engine::degToRad(9.0f * float(i) * hint.turns);
          h.moveTo(to + Vec2{r.x * std::cos(a) - r.y * std::sin(a), r.x * std::sin(a) + r.y * std::cos(a)});
        }
        h.release();
        break;
      }
      case Hint::Gesture::Wait:  // nothing to do but wait
      case Hint::Gesture::None: break;
    }
  }
  /// Makes the hint's gesture as easy carry takes it: taps, and a finger held on the crank.
  /// A copy: the hint moves on with the first tap.
  void followByTaps(const Hint hint) {
    if (hint.gesture == Hint::Gesture::Turn) {
      h.press(hint.start());
      h.step(40);
      h.release();
      return;
    }
    h.tapAt(hint.start());
    if (hint.gesture == Hint::Gesture::Drag && hint.target) h.tapAt(Hint::centreOf(*hint.target));
    ASSERT_TRUE(h.runUntil([] { return !EasyCarry::busy(); }, 3.0f)) << "a tap never landed";
  }
  test::Harness h{offline()};
  IdleHint* idle = nullptr;
  LevelScript* level = nullptr;
};

// A child who does nothing but what the ghost hand shows finishes the station: every
// step has a hint, and each hint's gesture is one the station takes.
TEST_P(IdleHintAt, FollowingTheHandFinishesTheStation) {
  float t = 0;
  int gestures = 0;
  while (!finished() && t < 420) {
    if (!idle->hint().shown()) {
      h.step();
      t += 1.0f / 60.0f;
      continue;
    }
    follow(idle->hint());
    ++gestures;
    h.step(6);
    t += 0.5f;
  }
  EXPECT_TRUE(finished()) << GetParam() << ": no next button after " << t << " s and " << gestures << " gestures; hint "
                          << int(idle->hint().gesture) << " on "
                          << (idle->hint().object ? idle->hint().object->path() : "nothing");
}

// With easy carry on, taps where the hint shows them finish the station just the same.
TEST_P(IdleHintAt, WithEasyCarryTapsWhereTheHandShowsFinishTheStation) {
  Settings::set(Setting::EasyCarry, true);
  float t = 0;
  while (!finished() && t < 420) {
    if (!idle->hint().shown()) {
      h.step();
      t += 1.0f / 60.0f;
      continue;
    }
    followByTaps(idle->hint());
    h.step(6);
    t += 0.5f;
  }
  EXPECT_TRUE(finished()) << GetParam() << ": no next button after " << t << " s; hint " << int(idle->hint().gesture)
                          << " on " << (idle->hint().object ? idle->hint().object->path() : "nothing");
}

// The hand shows when a step starts, then waits 6 s of idleness and comes back every few
// seconds until the child acts; a carried object is a useful touch and hides it.
TEST_P(IdleHintAt, ShowsAtTheStepStartThenAfterSixIdleSeconds) {
  ASSERT_LT(untilShown(30), 30) << "no hint at the first step";
  Hint first = idle->hint();
  ASSERT_TRUE(h.runUntil([&] { return !idle->showing(); }, IdleHint::kShowSeconds + 0.1f));
  float gap = untilShown(10);
  EXPECT_GT(gap, IdleHint::kIdleSeconds - IdleHint::kShowSeconds - 0.1f);
  EXPECT_LT(gap, IdleHint::kIdleSeconds + 0.2f);
  ASSERT_TRUE(h.runUntil([&] { return !idle->showing(); }, IdleHint::kShowSeconds + 0.1f));
  float again = untilShown(10);
  EXPECT_NEAR(again, IdleHint::kGapSeconds, 0.1f);
  EXPECT_TRUE(idle->hint() == first) << "the step moved on by itself";
}

// The station opens with its picture card; no hand shows over it, and the first touch
// takes it away (the claw's card goes by itself when its machine is ready).
TEST_P(IdleHintAt, TheOpeningCardGoesAtTheFirstTouchAndTheHandWaitsForIt) {
  if (GetParam() == "5. MiniGame") GTEST_SKIP() << "the claw's own card";
  engine::GameObject& card = h.get("PictureCard");
  ASSERT_TRUE(card.activeInTree());
  for (int f = 0; f < 120; ++f, h.step()) ASSERT_FALSE(idle->showing()) << "a hand over the card";
  h.tapAt(card.position().xy());
  EXPECT_FALSE(card.activeInTree());
  if (idle->hint().shown()) {
    h.step();
    EXPECT_TRUE(idle->showing()) << "the first step's hint is owed once the card is gone";
  }
}

// Under easy carry the hand shows a carry as two taps, on the box and on the door, and is
// never pressed on the way between.
TEST(IdleHintTaps, ACarryShowsAsATapOnTheObjectThenOneOnItsTarget) {
  test::resetFlowStatics();
  test::Harness h(offline());
  Settings::set(Setting::EasyCarry, true);
  ASSERT_TRUE(h.load("11. LoadingPackage Scene")) << h.error();
  h.step();
  auto* idle = h.script<IdleHint>("IdleHint");
  engine::GameObject& card = h.get("PictureCard");
  h.tapAt(card.position().xy());
  ASSERT_TRUE(h.runUntil([&] { return idle->showing() && idle->hint().gesture == Hint::Gesture::Drag; }, 10.0f));
  const Hint hint = idle->hint();
  engine::GameObject& hand = *idle->hand;
  const Vec2 atObject = hand.position().xy();
  const Vec2 atTarget = atObject + (Hint::centreOf(*hint.target) - hint.start());
  bool pressedOnObject = false, pressedOnTarget = false;
  while (idle->showing()) {
    if (hand.localScale().x < 0.97f) {
      float toObject = (hand.position().xy() - atObject).length(),
            toTarget = (hand.position().xy() - atTarget).length();
      EXPECT_LT(std::min(toObject, toTarget), 0.25f)
          << "pressed on the way, at " << hand.position().x << ", " << hand.position().y;
      pressedOnObject = pressedOnObject || toObject < 0.25f;
      pressedOnTarget = pressedOnTarget || toTarget < 0.25f;
    }
    h.step();
  }
  EXPECT_TRUE(pressedOnObject);
  EXPECT_TRUE(pressedOnTarget);
}

INSTANTIATE_TEST_SUITE_P(EveryStation, IdleHintAt, ::testing::ValuesIn(test::stations()), stem);

}  // namespace
