/*
 * Builds small scenes from JSON, runs them for set times and compares pose, tint and events with
 * values worked out from the clip's keys. Most tests put one animator on "thing", whose own pose
 * is position (1, 2), rotation 30 and scale (2, 2); the tracks act on top of that pose. Scene
 * files name their scripts by class, so these are registered before a scene is loaded. The closing
 * tests cover loader errors and the clip files shared by the game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/scene/script_registry.h"
#include "engine/script_api.h"
#include "tests/harness/harness.h"

namespace {
using engine::GameObject;

// Hears the operations animation events call.
class EventEar : public engine::Script {
 public:
  // The names given here are the ones that clip events call. "tick" keeps the engine time of each
  // call, so a test can check when it came as well as how often.
  EventEar() {
    operation("grown", [this] { ++grown; });
    operation("tick", [this] { ticks.push_back(float(engine::Time::time())); });
  }
  int grown = 0;
  std::vector<float> ticks;
};
// Has no operations and stands before EventEar on "thing", so an event has to get past a script
// that cannot answer it.
class DeafScript : public engine::Script {};

// The animator text goes in as raw JSON. The extra text follows the last object directly, so a
// non-empty one has to begin with a comma.
std::string scene(const std::string& animator, const std::string& extra = "") {
  return R"({ "scene": "anim", "objects": [
    { "name": "thing", "position": [1, 2], "rotation": 30, "scale": [2, 2],
      "sprite": { "art": "common/particle-dot" }, "animator": )" +
         animator + R"(, "scripts": [ { "class": "DeafScript" }, { "class": "EventEar" } ] },
    { "name": "other", "scripts": [ { "class": "EventEar" } ] } )" +
         extra + "] }";
}

class Animation : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ScriptRegistry::global().add<EventEar>("EventEar");
    engine::ScriptRegistry::global().add<DeafScript>("DeafScript");
  }
  void load(const std::string& animator) { ASSERT_TRUE(h.loadText(scene(animator))) << h.error(); }
  GameObject& thing() { return h.get("thing"); }
  test::Harness h;
};

// A triangle wave 0 -> 10 -> 0 degrees over 2 s: easy to read at any time.
const char* kWave = R"({ "clip": { "length": 2, "rotation": [[0, 0], [1, 10], [2, 0]] } })";

TEST_F(Animation, RotationIsAddedToThePoseAndOffHoldsIt) {
  load(kWave);
  h.run(0.5f);
  // At 0.5 s the wave stands at 5 degrees, which on the pose's 30 gives 35.
  EXPECT_NEAR(thing().rotation(), 35, 0.2f);
  thing().animator()->enabled = false;
  h.run(1.0f);
  EXPECT_NEAR(thing().rotation(), 35, 0.2f) << "off holds the pose it has";
  // The player turns and drags it while the animation is off; switched on, it goes on
  // from the new pose rather than snapping back.
  thing().turnBy(90);
  // The move and the turn both become part of the pose underneath. Rotation is then 30 + 90 = 120
  // without the wave.
  thing().setPosition({-3, 0, 0});
  thing().animator()->enabled = true;
  h.run(0.5f);
  // Clip time stood still at 0.5 s while the animator was off, so this half second ends at 1 s,
  // the wave's peak of 10.
  EXPECT_NEAR(thing().rotation(), 120 + 10, 0.3f);
  EXPECT_EQ(thing().position().xy(), (engine::Vec2{-3, 0}));
  // Another second reaches the end of the 2 s clip, where the wave adds 0 and the bare pose of 120
  // shows.
  h.run(1.0f);
  EXPECT_NEAR(thing().rotation(), 120, 0.3f);
}

TEST_F(Animation, ScaleIsAFactorOnThePoseEvenGrowingFromNothing) {
  // The factor starts at 0, so the object's own scale of 2 cannot be worked back from what is on
  // screen; it has to survive the time spent at zero.
  load(R"({ "clip": { "loop": false, "scale": [[0, 0], [0.5, 0], [1.5, [1, 0.5]]] } })");
  h.run(0.25f);
  EXPECT_EQ(thing().localScale(), (engine::Vec2{0, 0}));
  h.run(0.75f);  // halfway through the growth
  // At 1 s the growth from 0.5 s to 1.5 s is half done, so the factors are 0.5 and 0.25 on a scale
  // of 2.
  EXPECT_NEAR(thing().localScale().x, 2 * 0.5f, 0.03f);
  EXPECT_NEAR(thing().localScale().y, 2 * 0.25f, 0.03f);
  h.run(1.0f);
  EXPECT_TRUE(thing().animator()->finished());
  // A finished clip holds its last key: 2 * 1 across and 2 * 0.5 up.
  EXPECT_NEAR(thing().localScale().x, 2.0f, 1e-4f);
  EXPECT_NEAR(thing().localScale().y, 1.0f, 1e-4f);
}

TEST_F(Animation, OffsetMovesRelativeToWhereTheObjectIsTaken) {
  load(R"({ "clip": { "length": 1, "offset": [[0, [0, 0]], [0.5, [0, 1]], [1, [0, 0]]] } })");
  h.run(0.25f);
  // Halfway to the key at 0.5 s the offset is 0.5, added to the object's y of 2.
  EXPECT_NEAR(thing().position().y, 2.5f, 0.02f);
  thing().setPosition({4, -1, 0});  // dragged by the player mid-bob
  // The drag put y at -1 while the offset was 0.5, so the place underneath is -1.5. This run ends
  // the clip at 1 s, where the offset is 0 and that place shows.
  h.run(0.75f);
  EXPECT_NEAR(thing().position().x, 4.0f, 1e-4f);
  EXPECT_NEAR(thing().position().y, -1.5f, 0.02f);
}

TEST_F(Animation, StatesPlayByNameAndSwitchingDropsTheOldState) {
  load(R"({ "states": {
      "spin": { "length": 1, "rotation": [[0, 0], [1, 360]] },
      "grow": { "loop": false, "scale": [[0, 1], [1, 2]] } }, "default": "grow" })");
  engine::Animator& a = *thing().animator();
  EXPECT_EQ(a.state(), "grow");
  h.run(0.5f);
  a.play("spin");
  a.play("spin");  // a running state goes on
  h.run(0.25f);
  EXPECT_EQ(a.state(), "spin");
  // A quarter second of a 360 degree turn per second adds 90 to the pose. "grow" had brought the
  // scale to 2 * 1.5 = 3, and the switch must return it to 2.
  EXPECT_NEAR(thing().rotation(), 30 + 90, 1.0f);
  EXPECT_NEAR(thing().localScale().x, 2.0f, 1e-4f) << "grow's factor taken off";
  // An unknown state name is logged and the running state is kept.
  a.play("jump");
  EXPECT_TRUE(h.logged("no state \"jump\""));
  EXPECT_EQ(a.state(), "spin");
}

TEST_F(Animation, SpriteTintAlphaAndSwapsFollowTheirKeys) {
  load(R"({ "clip": { "loop": false, "length": 1,
      "tint": [[0, "#ff0000"], [1, "#0000ff"]], "alpha": [[0, 1], [1, 0]],
      "sprite": [[0, "common/particle-dot"], [0.5, "common/particle-star"]] } })");
  h.run(0.25f);
  engine::Sprite& s = *thing().sprite();
  EXPECT_EQ(s.art, "common/particle-dot");
  // A quarter of the way from red to blue leaves 0.75 red and 0.25 blue. Alpha has its own track
  // and lands in the same tint; art is not blended but changes at its key.
  EXPECT_NEAR(s.tint.r, 0.75f, 0.03f);
  EXPECT_NEAR(s.tint.b, 0.25f, 0.03f);
  EXPECT_NEAR(s.tint.a, 0.75f, 0.03f);
  h.run(0.5f);
  EXPECT_EQ(s.art, "common/particle-star");
}

TEST_F(Animation, EventsCallTheOperationOnTheScriptsOfTheirObject) {
  load(R"({ "clip": { "length": 2, "events": [[0, "tick"], [1, "tick"]] } })");
  // The 2 s clip loops, so its events at 0 and 1 come again at 2, 3 and 4 s. Stopping at 4.5 s
  // keeps the end well away from the next tick at 5 s.
  h.run(4.5f);
  auto& ticks = h.script<EventEar>("thing")->ticks;
  ASSERT_EQ(ticks.size(), 5u) << "at 0, 1, 2, 3 and 4 s";
  for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], float(i), 0.02f);
  // This object carries the same script, but the event belongs to "thing" alone.
  EXPECT_TRUE(h.script<EventEar>("other")->ticks.empty());
}

TEST_F(Animation, AnEventAtTheEndOfAOnceClipFiresOnce) {
  // The events sit exactly on the clip's end, and running on to 5 s must neither miss nor repeat
  // them. An event that no script answers is logged and the run goes on.
  load(R"({ "clip": { "loop": false, "length": 1.5, "events": [[1.5, "grown"], [1.5, "nobody"]] } })");
  h.run(5.0f);
  EXPECT_EQ(h.script<EventEar>("thing")->grown, 1);
  EXPECT_TRUE(h.logged("animation event \"nobody\" on \"thing\" has no script"));
}

TEST_F(Animation, FrozenTimeAndHiddenObjectsWait) {
  load(kWave);
  h.run(0.5f);
  engine::Time::setTimeScale(0);
  h.run(0.5f);
  // Time runs again before the object is hidden, so the next half second tests hiding alone. State
  // time still reads 0.5 s after both waits.
  engine::Time::setTimeScale(1);
  EXPECT_NEAR(thing().rotation(), 35, 0.2f);
  thing().setActive(false);
  h.run(0.5f);
  EXPECT_NEAR(thing().rotation(), 35, 0.2f);
  EXPECT_NEAR(thing().animator()->stateTime(), 0.5f, 0.02f);
}

// This test does not use the fixture, so it registers the scripts itself; otherwise a scene could
// fail over an unknown class instead of the key under test.
TEST(AnimationScene, AnimatorAndClipErrorsNameTheirKey) {
  engine::ScriptRegistry::global().add<EventEar>("EventEar");
  engine::ScriptRegistry::global().add<DeafScript>("DeafScript");
  struct Case {
    const char* animator;
    const char* error;
  };
  const Case cases[] = {
      {R"({ "clip": "common/no-such-clip" })", "no animation clip file for \"common/no-such-clip\""},
      {R"({ "clip": { "rotaton": [[0, 1]] } })", "unknown key \"rotaton\""},
      {R"({ "clip": { "rotation": [[1, 0], [0.5, 2]] } })", "\"rotation\" key 1: time goes backwards"},
      {R"({ "clip": { "scale": [[0, "big"]] } })", "\"scale\" key 0"},
      {R"({ "clip": { "ease": "Bouncy", "rotation": [[0, 0], [1, 1]] } })", "unknown ease \"Bouncy\""},
      {R"({ "clip": { "rotation": [[0, 5]] } })", "a looping clip needs a length above 0"},
      {R"({ "clip": { "sprite": [[0, "common/nothing"]], "loop": false } })", "no art file for \"common/nothing\""},
      {R"({ "clip": { "events": [[1, 2]] } })", "\"events\" entry 0"},
      {R"({ "states": { "a": "common/idle-wiggle", "b": "common/idle-pulse" } })", "\"default\" must name"},
      {R"({ "states": { "a": "common/idle-wiggle" }, "default": "b" })", "\"default\": no state \"b\""},
      {R"({ "clip": "common/idle-wiggle", "states": {} })", "needs either \"clip\" or \"states\""},
      {R"({ "states": { "a": 3 } })", "state \"a\": expected a clip reference"},
      {R"({ "clip": "common/idle-wiggle", "speed": -1 })", "\"speed\" is negative"},
  };
  for (const Case& c : cases) {
    test::Harness hh;
    EXPECT_FALSE(hh.loadText(scene(c.animator))) << c.animator;
    EXPECT_NE(hh.error().find(c.error), std::string::npos) << hh.error();
    // The message has to name the object as well as the key, so that a mistake can be found in a
    // large scene.
    EXPECT_NE(hh.error().find("thing"), std::string::npos) << hh.error();
  }
}

// The shared clips loop without a jump: each track ends where it starts (a turn may end
// a whole number of turns away).
TEST(SharedClips, LoopSeamlessly) {
  namespace fs = std::filesystem;
  test::Harness h;  // the game's files, found as a running game finds them
  int seen = 0;
  for (auto& f : fs::directory_iterator(std::string(SPUD_DATA_DIR) + "/common/anim")) {
    std::string ref = "common/" + f.path().stem().string();
    SCOPED_TRACE(ref);
    auto clip = engine::AnimClip::load(ref);
    ++seen;
    // A clip that plays once may end away from its start, so it is counted but not compared.
    if (!clip->loop) continue;
    float L = clip->length;
    float turn = clip->rotationAt(L) - clip->rotationAt(0);
    // The remainder takes out whole turns: a clip from 0 to 360 gives 0, and one that ends at 350
    // gives -10 and fails.
    EXPECT_NEAR(std::remainder(turn, 360.0f), 0, 1e-3f);
    EXPECT_EQ(clip->scaleAt(L), clip->scaleAt(0));
    EXPECT_EQ(clip->offsetAt(L), clip->offsetAt(0));
    EXPECT_EQ(clip->alphaAt(L), clip->alphaAt(0));
  }
  // Without this count an empty folder would pass, as the loop would check nothing.
  EXPECT_GE(seen, 3);
}

}  // namespace
