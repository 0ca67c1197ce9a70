// The pointer and back key: one transition a frame, the scene's view of a gesture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script_api.h"
#include "tests/engine/scene_test.h"

namespace {
using engine::Input;
using engine::InputEvent;
using engine::InputQueue;
using K = engine::InputEvent::Kind;

// Flags come out in a fixed order and the position as x cut to a whole number, so one string
// compares a whole frame: a press at x = 1 gives "down held @1". y is left out, so a wrong y would
// not show here.
std::string describe(const InputQueue::Frame& f) {
  std::string s;
  if (f.down) s += "down ";
  if (f.up) s += "up ";
  if (f.held) s += "held ";
  if (f.backDown) s += "back ";
  if (f.backHeld) s += "backHeld ";
  return s + "@" + std::to_string(int(f.pos.x));
}

// The move to 2 takes no frame of its own: it is folded into the frame of the release, so "@2"
// never appears. The fifth call finds nothing queued and repeats the last position with no flags.
TEST(InputQueue, AtMostOnePointerTransitionAFrame) {
  InputQueue q;
  q.push({{K::PointerDown, {1, 0}},
          {K::PointerMove, {2, 0}},
          {K::PointerUp, {3, 0}},
          {K::PointerDown, {4, 0}},
          {K::PointerUp, {4, 0}}});
  std::vector<std::string> frames;
  for (int i = 0; i < 5; ++i) frames.push_back(describe(q.next()));
  EXPECT_EQ(frames, (std::vector<std::string>{"down held @1", "up @3", "down held @4", "up @4", "@4"}));
}

// The second press neither shows as "down" nor uses up a frame, so the release queued behind it
// arrives in the same call.
TEST(InputQueue, APressWhileHeldIsNoTransition) {
  InputQueue q;
  q.push({{K::PointerDown, {1, 0}}});
  q.next();
  q.push({{K::PointerDown, {2, 0}}, {K::PointerUp, {3, 0}}});
  EXPECT_EQ(describe(q.next()), "up @3");
}

// Only the back key's own release has to wait for the second frame. The pointer press lands there
// with it, since the two are limited separately.
TEST(InputQueue, TheBackKeyAlsoTakesOneTransitionAFrame) {
  InputQueue q;
  q.push({{K::BackDown, {}}, {K::BackUp, {}}, {K::PointerDown, {5, 0}}});
  std::vector<std::string> frames;
  for (int i = 0; i < 3; ++i) frames.push_back(describe(q.next()));
  EXPECT_EQ(frames, (std::vector<std::string>{"back backHeld @0", "down held @5", "held @5"}));
}

// Fingers by id: the queue follows one; a finger resting on nothing gives it up to the
// next press, a kept press (one that took something) does not.
TEST(InputQueue, TheFollowedFingerIsTheOneThatPressedOnSomething) {
  struct Case {
    const char* what;
    bool keepFirst;
    std::vector<InputEvent> events;
    // Its length also sets how many frames are drawn. The last entry, a bare position, shows that
    // no transition is left over.
    std::vector<std::string> want;
  } cases[] = {
      {"a resting finger gives the pointer up to the next press",
       false,
       {{K::PointerMove, {2, 0}, 1},
        {K::PointerDown, {5, 0}, 2},
        {K::PointerMove, {6, 0}, 2},
        {K::PointerMove, {9, 0}, 1},
        {K::PointerUp, {6, 0}, 2},
        {K::PointerUp, {9, 0}, 1}},
       {"down held @5", "up @6", "@6"}},
      {"a kept press is followed whatever the other finger does",
       true,
       {{K::PointerDown, {5, 0}, 2},
        {K::PointerMove, {6, 0}, 2},
        {K::PointerMove, {3, 0}, 1},
        {K::PointerUp, {6, 0}, 2},
        {K::PointerUp, {4, 0}, 1}},
       {"up @4", "@4"}},
      {"a finger pressing again while down is no transition",
       false,
       {{K::PointerDown, {7, 0}, 1}, {K::PointerUp, {8, 0}, 1}},
       {"up @8", "@8"}},
  };
  for (const Case& c : cases) {
    InputQueue q;
    // Finger 1 is already down at x = 1 when a case's events begin; the third value of an event is
    // the finger's id.
    q.push({K::PointerDown, {1, 0}, 1});
    EXPECT_EQ(describe(q.next()), "down held @1") << c.what;
    // Set once the press has been delivered and before the other finger's events are queued, so it
    // decides who owns the pointer when they compete.
    q.keepFinger(c.keepFirst);
    q.push(c.events);
    std::vector<std::string> frames;
    for (size_t i = 0; i < c.want.size(); ++i) frames.push_back(describe(q.next()));
    EXPECT_EQ(frames, c.want) << c.what;
  }
}

struct PointerLog {
  std::vector<std::string> hooks;
  int downs = 0, ups = 0, heldFrames = 0;
  engine::Vec3 lastWorld;
};
// Shared by the probe and the tests, because the scene creates the probe by class name and the
// tests hold no pointer to it.
PointerLog gPointer;

class PointerProbe : public engine::Script {
 public:
  void update() override {
    // Each flag adds 0 or 1, so these count frames, wherever the pointer is; the hooks below
    // depend on the object being pressed.
    gPointer.downs += Input::pointerDown();
    gPointer.ups += Input::pointerUp();
    gPointer.heldFrames += Input::pointerHeld();
    gPointer.lastWorld = Input::pointerWorld();
  }
  void onPointerDown() override { gPointer.hooks.push_back("down"); }
  void onPointerDrag() override {
    // Drags in a row are logged once, so the expected list does not depend on how many frames a
    // gesture lasts.
    if (gPointer.hooks.empty() || gPointer.hooks.back() != "drag") gPointer.hooks.push_back("drag");
  }
  void onPointerUp() override { gPointer.hooks.push_back("up"); }
};

class ScenePointer : public test::SceneTest {
 protected:
  void SetUp() override {
    gPointer = {};
    // Registered before the scene is opened, whose text asks for the class by this name.
    engine::ScriptRegistry::global().add<PointerProbe>("PointerProbe");
    open(R"({ "scene": "Ptr", "objects": [
        { "name": "Potato", "position": [2, 1], "boxCollider": { "size": [1, 1] },
          "scripts": [ { "class": "PointerProbe" } ] } ] })");
  }
};

TEST_F(ScenePointer, AGestureOnAnObjectReachesItsHooksAndTheWorldPosition) {
  h.drag({2, 1}, {-1, -2}, 4);
  EXPECT_EQ(gPointer.hooks, (std::vector<std::string>{"down", "drag", "up"}));
  EXPECT_EQ(gPointer.downs, 1);
  EXPECT_EQ(gPointer.ups, 1);
  // The press frame counts as held and the release frame does not.
  EXPECT_EQ(gPointer.heldFrames, 5);
  EXPECT_NEAR(gPointer.lastWorld.x, -1, 1e-3f);
  EXPECT_NEAR(gPointer.lastWorld.y, -2, 1e-3f);

  // A press off the object is still the scene's, but no hook of the object hears it.
  gPointer = {};
  h.tapAt({-2, -2});
  EXPECT_TRUE(gPointer.hooks.empty());
  EXPECT_EQ(gPointer.downs, 1);
}

TEST_F(ScenePointer, ATapWithinOneFrameIsAPressThenARelease) {
  engine::Vec2 px = h.toScreen({2, 1});
  // Both events are queued before any step, so the release must wait in the queue for the second
  // one.
  h.engine().inputQueue().push({{K::PointerDown, px}, {K::PointerUp, px}});
  h.step();
  EXPECT_EQ(gPointer.downs, 1);
  EXPECT_EQ(gPointer.ups, 0);
  h.step();
  EXPECT_EQ(gPointer.ups, 1);
  EXPECT_EQ(gPointer.hooks, (std::vector<std::string>{"down", "up"}));
}

}  // namespace
