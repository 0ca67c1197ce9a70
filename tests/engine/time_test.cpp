// Frame time: scale, the cap on one frame and lifting it.
#include <gtest/gtest.h>

#include "engine/script_api.h"
#include "tests/harness/harness.h"

namespace {
using engine::Time;

// Drives the static clock by hand, then through a harness, to check what one frame adds to game
// and real time. The clock is shared by the whole process, so the first test resets it before and
// after.
TEST(Time, TheTimeScaleScalesGameTimeButNotRealTime) {
  Time::reset();
  Time::setTimeScale(0.5f);
  Time::beginFrame(0.1f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::realDelta(), 0.1f);
  Time::setTimeScale(0);
  Time::beginFrame(0.1f);
  EXPECT_EQ(Time::deltaTime(), 0);
  // The first frame gives 0.1 * 0.5 = 0.05 s of game time and the frozen second gives none.
  EXPECT_NEAR(Time::time(), 0.05, 1e-6);
  EXPECT_NEAR(Time::realTime(), 0.2, 1e-6);
  EXPECT_EQ(Time::frameCount(), 2);
  Time::setTimeScale(-1);
  EXPECT_EQ(Time::timeScale(), 0);
  Time::reset();
}

TEST(Time, ALongFrameCountsAsAThirdOfASecondUnlessTheCapIsLifted) {
  test::Harness::Options opt;
  opt.dt = 2.0f;  // a stall: the window was dragged, the machine slept
  test::Harness h(opt);
  h.step();
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::realDelta(), 1.0f / 3.0f);
  EXPECT_NEAR(Time::realTime(), 1.0 / 3.0, 1e-6);
  // Zero means no cap, so the whole 2 s step counts.
  Time::setMaxFrame(0);
  h.step();
  EXPECT_FLOAT_EQ(Time::deltaTime(), 2.0f);
  Time::setMaxFrame(0.5f);
  h.step();
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
}

}  // namespace
