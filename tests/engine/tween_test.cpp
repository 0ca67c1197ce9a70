// Tweens: easing, completion, loops, per-object pause and kill, turns and fades.
#include <gtest/gtest.h>

#include "engine/script_api.h"
#include "tests/engine/scene_test.h"

namespace {
using engine::Ease;
using engine::GameObject;

// Starts tweens on scene objects, plays a set number of frames at 60 a second and checks the
// values reached and the completion calls made. A and B often run the same tween, so that one can
// be paused, killed or destroyed while the other shows what would have happened. The killer script
// destroys its victim from inside a frame, which a test body, running between frames, cannot do.
class TweenKiller : public engine::Script {
 public:
  SPUD_FIELD(GameObject*, victim);
  // Off at first, so a test can choose the exact frame of the destroy call.
  bool armed = false;
  void update() override {
    if (armed && victim) victim->destroy();
  }
};

class Tweens : public test::SceneTest {
 protected:
  void SetUp() override {
    engine::ScriptRegistry::global().add<TweenKiller>("TweenKiller");
    open(R"({ "scene": "Tw", "objects": [
        { "name": "Killer", "scripts": [ { "class": "TweenKiller", "fields": { "victim": "A" } } ] },
        { "name": "A", "sprite": {} }, { "name": "B", "sprite": {} },
        { "name": "Panel", "uiImage": { "color": "#336699" } } ] })");
  }
  engine::TweenManager& tw() { return h.world().tweens(); }
  GameObject& a() { return h.get("A"); }
  GameObject& b() { return h.get("B"); }
};

TEST_F(Tweens, QuadraticOutUnlessTold) {
  tw().moveX(a(), 10, 1);
  tw().moveX(b(), 10, 1).ease(Ease::Linear);
  h.step(30);
  // Halfway through, quadratic out gives 1 - (1 - 0.5)^2 = 0.75 of the way, linear 0.5.
  EXPECT_NEAR(a().position().x, 7.5f, 1e-3f);
  EXPECT_NEAR(b().position().x, 5.0f, 1e-3f);
  h.step(30);
  EXPECT_FLOAT_EQ(a().position().x, 10);
}

TEST_F(Tweens, CompletionCallRunsOnceAtTheEnd) {
  int done = 0;
  tw().moveY(a(), 2, 0.5f).delay(0.25f).onComplete([&] { ++done; });
  // The delay counts too: 0.25 + 0.5 s is 45 frames, one more than played here.
  h.step(44);
  EXPECT_EQ(done, 0);
  h.step();
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(a().position().y, 2);
  h.step(60);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(tw().isTweening(a()));
}

TEST_F(Tweens, AnEndlessLoopRestartsFromTheStartAndNeverCompletes) {
  bool done = false;
  tw().moveX(a(), 4, 0.5f).ease(Ease::Linear).loops(-1).onComplete([&] { done = true; });
  h.step(15);
  EXPECT_NEAR(a().position().x, 2, 1e-3f);
  h.step(30);  // one and a half plays
  // A play is 30 frames, so frame 45 is halfway through the second. Had the loop carried on from
  // the end value, x would be 6.
  EXPECT_NEAR(a().position().x, 2, 1e-3f);
  h.run(10);
  EXPECT_FALSE(done);
  EXPECT_TRUE(tw().isTweening(a()));
}

TEST_F(Tweens, PauseAndKillActOnOneObjectOnly) {
  bool bDone = false;
  tw().moveX(a(), 6, 1).ease(Ease::Linear);
  tw().moveX(b(), 6, 1).ease(Ease::Linear).onComplete([&] { bDone = true; });
  h.step(10);
  tw().pause(a());
  h.step(20);
  // Linear at 6 units a second: A moved for 10 frames and then stood still, B moved for all 30.
  EXPECT_NEAR(a().position().x, 1, 1e-3f);
  EXPECT_NEAR(b().position().x, 3, 1e-3f);
  tw().play(a());
  tw().kill(b());
  // A has played 10 frames, so these 50 complete its 60; the pause cost it no progress.
  h.step(50);
  EXPECT_NEAR(a().position().x, 6, 1e-3f);
  EXPECT_NEAR(b().position().x, 3, 1e-3f);
  EXPECT_FALSE(bDone);
}

TEST_F(Tweens, TurnByAddsToTheCurrentAngleAndKeepsOtherTurns) {
  a().setLocalRotation(30);
  tw().turnBy(a(), 90, 1);
  h.step(30);
  a().turnBy(10);  // a turn made meanwhile is kept
  h.step(30);
  // 30 at the start, 90 from the tween and 10 from outside. A tween that set absolute angles would
  // wipe out the 10.
  EXPECT_NEAR(a().rotation(), 130, 1e-3f);
}

TEST_F(Tweens, FadeChangesOnlyTheAlphaOfASpriteOrUIImage) {
  a().sprite()->tint = {0.2f, 0.4f, 0.6f, 1};
  tw().fade(a(), 0, 1).ease(Ease::Linear);
  tw().fade(h.get("Panel"), 0.5f, 1).ease(Ease::Linear);
  h.step(30);
  EXPECT_NEAR(a().sprite()->tint.a, 0.5f, 1e-3f);
  h.step(30);
  EXPECT_EQ(a().sprite()->tint, (engine::Color{0.2f, 0.4f, 0.6f, 0}));
  engine::Color panel = h.get("Panel").uiImage()->color;
  EXPECT_NEAR(panel.a, 0.5f, 1e-6f);
  // The blue byte of #336699 must come through unchanged.
  EXPECT_NEAR(panel.b, 0x99 / 255.0f, 1e-6f);
}

TEST_F(Tweens, ATweenOfADestroyedObjectEndsSilently) {
  bool done = false, other = false;
  tw().scale(a(), {2, 2}, 0.5f).onComplete([&] { done = true; });
  tw().delayedCall(&a(), 0.5f, [&] { done = true; });
  // The control: same length, another object. Its completion proves that the frame of the destroy
  // call was the one in which A's tween was due.
  tw().scale(b(), {2, 2}, 0.5f).onComplete([&] { other = true; });
  h.step(29);
  h.get("Killer").script<TweenKiller>()->armed = true;
  h.step();  // the tweens would end in this very frame
  EXPECT_FALSE(done);
  EXPECT_TRUE(other);
  EXPECT_EQ(tw().running(), 0u);
}

TEST_F(Tweens, TweensTiedToNoObjectEndWithTheirScene) {
  bool fired = false;
  float value = 0;
  tw().delayedCall(nullptr, 0.5f, [&] { fired = true; });
  tw().value(nullptr, 0, 1, 1, [&](float v) { value = v; });
  game.scene("next", R"({ "scene": "Next", "objects": [] })");
  h.step(10);
  engine::loadScene("Next");
  h.step();
  // Read after the load frame, since the scene changes only at that frame's end and the tween may
  // still have stepped in it.
  float atLoad = value;
  h.step(60);
  EXPECT_FALSE(fired);
  EXPECT_EQ(value, atLoad);
  EXPECT_EQ(tw().running(), 0u);
}

}  // namespace
