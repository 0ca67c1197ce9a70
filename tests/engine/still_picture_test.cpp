// A still picture is drawn once; whatever time would change next says when it is due,
// so that a window may sleep until then without the game running any differently.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/flow/scheduler.h"
#include "engine/script_api.h"
#include "tests/harness/harness.h"

namespace {
using engine::GameObject;

std::string scene(const std::string& extra) {
  return R"({ "scene": "still", "objects": [
    { "name": "floor", "position": [0, -3], "sprite": { "art": "common/particle-dot" },
      "boxCollider": { "size": [20, 1] } },
    { "name": "thing", "position": [0, 0], "sprite": { "art": "common/particle-dot" } } )" +
         extra + "] }";
}

engine::Task waitThenMove(GameObject* o, double seconds) {
  co_await engine::wait(seconds);
  o->setPosition({2, 0, 0});
}

engine::Task untilThenMove(GameObject* o, const bool* go) {
  co_await engine::until([go] { return *go; });
  o->setPosition({2, 0, 0});
}

engine::Task framesThenMove(GameObject* o, int frames) {
  for (int i = 0; i < frames; ++i) co_await engine::nextFrame();
  o->setPosition({-2, 0, 0});
}

class StillPicture : public ::testing::Test {
 protected:
  void load(const std::string& extra = "") { ASSERT_TRUE(h.loadText(scene(extra))) << h.error(); }
  engine::Engine& eng() { return h.engine(); }
  test::Harness h;
};

TEST_F(StillPicture, IsDrawnOnceAndNothingIsDue) {
  load();
  h.step();
  EXPECT_TRUE(eng().drewLastFrame()) << "the first frame is always drawn";
  h.step(3);
  EXPECT_FALSE(eng().drewLastFrame());
  EXPECT_TRUE(std::isinf(eng().nextDue())) << eng().nextDue();

  // Moved from outside, it is drawn again, once.
  h.get("thing").setPosition({1, 0, 0});
  h.step();
  EXPECT_TRUE(eng().drewLastFrame());
  h.step();
  EXPECT_FALSE(eng().drewLastFrame());
  EXPECT_EQ(eng().lastFrame().world.back().xf.tx, 1) << "the last picture drawn is the one shown";
}

// One world at a time: each case opens its own.
TEST(StillPictureMovers, WhatTimeMovesIsDueNowAndDrawn) {
  struct Case {
    const char* what;
    std::string extra;
    std::function<void(test::Harness&)> begin;
  };
  const Case cases[] = {
      {"a tween", "",
       [](test::Harness& h) {
         engine::tweens().move(h.get("thing"), {3, 0, 0}, 1.0f);
       }},
      {"an animation",
       R"(, { "name": "wave", "sprite": { "art": "common/particle-dot" },
              "animator": { "clip": { "length": 2, "rotation": [[0, 0], [1, 10], [2, 0]] } } })",
       nullptr},
      {"a falling body",
       R"(, { "name": "box", "position": [0, 1], "sprite": { "art": "common/particle-dot" },
              "boxCollider": { "size": [0.5, 0.5] }, "body": {} })",
       nullptr},
      {"particles",
       R"(, { "name": "fx", "particles": { "effect": { "duration": 5, "rate": 20, "lifetime": 1, "speed": 1 } } })",
       [](test::Harness& h) { h.get("fx").particles()->play(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Harness fresh;
    ASSERT_TRUE(fresh.loadText(scene(c.extra))) << fresh.error();
    fresh.step(2);
    if (c.begin) c.begin(fresh);
    fresh.step(3);
    EXPECT_TRUE(fresh.engine().drewLastFrame());
    EXPECT_EQ(fresh.engine().nextDue(), 0);
  }
}

TEST_F(StillPicture, AWaitOrAnAdTimerIsDueWhenItEnds) {
  load();
  h.step(2);
  h.world().sequences().start(waitThenMove(&h.get("thing"), 2.0), &h.get("thing"), nullptr);
  h.step();
  EXPECT_FALSE(eng().drewLastFrame());
  EXPECT_NEAR(eng().nextDue(), 2.0 - 1.0 / 60, 1e-3);
  // Twice as fast, a scaled wait is due in half the real time; frozen, never.
  engine::Time::setTimeScale(2);
  EXPECT_NEAR(eng().nextDue(), (2.0 - 1.0 / 60) / 2, 1e-3);
  engine::Time::setTimeScale(0);
  EXPECT_TRUE(std::isinf(eng().nextDue()));
  engine::Time::setTimeScale(1);
  h.run(2.0f);
  EXPECT_EQ(h.get("thing").position().x, 2);
  h.step();
  EXPECT_TRUE(std::isinf(eng().nextDue()));

  // The ad network's answer comes after its latency, whatever the time scale.
  engine::Time::setTimeScale(0);
  h.ads().initialize([] {});
  EXPECT_NEAR(eng().nextDue(), h.ads().settings().latency, 1e-6);
  engine::Time::setTimeScale(1);
}

// A condition may turn true through anything, frozen time or not, and a frame wait is over
// by the next frame: both are due now, though the picture stays as it is meanwhile.
TEST_F(StillPicture, AWaitForAConditionOrTheNextFrameIsDueNow) {
  load();
  h.step(2);
  GameObject& thing = h.get("thing");
  bool go = false;
  h.world().sequences().start(untilThenMove(&thing, &go), &thing, nullptr);
  h.step(3);
  EXPECT_FALSE(eng().drewLastFrame());
  EXPECT_EQ(eng().nextDue(), 0);
  engine::Time::setTimeScale(0);
  EXPECT_EQ(eng().nextDue(), 0) << "frozen";
  engine::Time::setTimeScale(1);
  go = true;
  h.step();
  EXPECT_EQ(thing.position().x, 2);
  EXPECT_TRUE(eng().drewLastFrame());
  h.step();
  EXPECT_TRUE(std::isinf(eng().nextDue())) << "nothing waits any more";

  h.world().sequences().start(framesThenMove(&thing, 3), &thing, nullptr);
  h.step();
  EXPECT_EQ(eng().nextDue(), 0);
  h.step(2);
  EXPECT_EQ(thing.position().x, -2);
  h.step();
  EXPECT_TRUE(std::isinf(eng().nextDue()));
}

TEST_F(StillPicture, ANewScreenSizeOrQueuedInputDrawsOrIsDue) {
  load();
  h.step(3);
  eng().inputQueue().push({engine::InputEvent::Kind::PointerDown, {10, 10}});
  EXPECT_EQ(eng().nextDue(), 0) << "input waiting for its frame";
  h.step(3);
  h.renderer().size = {800, 600};
  h.step();
  EXPECT_TRUE(eng().drewLastFrame());
  h.step();
  EXPECT_FALSE(eng().drewLastFrame());
}

// A catch-up frame moves time on but takes no input and draws nothing: the input that
// woke the loop arrives in the live frame after it.
TEST_F(StillPicture, CatchUpFramesTakeNoInputAndDrawNothing) {
  load();
  h.step(2);
  engine::tweens().move(h.get("thing"), {3, 0, 0}, 0.5f);
  h.input().pending.push_back({engine::InputEvent::Kind::PointerDown, h.toScreen({0, 0})});
  for (int i = 0; i < 31; ++i) eng().catchUp(1.0f / 60);
  EXPECT_FALSE(eng().drewLastFrame());
  EXPECT_FALSE(engine::Input::pointerHeld());
  EXPECT_EQ(h.get("thing").position().x, 3) << "time went by";
  h.step();
  EXPECT_TRUE(engine::Input::pointerDown());
  EXPECT_TRUE(eng().drewLastFrame());
  EXPECT_EQ(eng().lastFrame().world.back().xf.tx, 3);
}

}  // namespace
