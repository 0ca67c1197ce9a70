// Scene life: creation and start order, destruction at the frame's end, scene loads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/script_api.h"
#include "tests/engine/scene_test.h"

namespace {
using engine::GameObject;

// Opens scenes whose scripts write the calls they receive into this shared log, then compares the
// log with the order expected. Most tests clear it after setting up, so that only the frames under
// test are left in it. Destroy calls and load requests are acted on in full at the end of a frame,
// so a test makes the request, steps once and then looks at the result. Sequences, tweens and
// callbacks that are still pending show whether work ends with its owner.
std::vector<std::string> gCalls;

class LifeRecorder : public engine::Script {
 public:
  // Filled from the scene file before init runs, as init already logs it.
  SPUD_OPTIONAL(std::string, label);
  void init() override { gCalls.push_back("init " + label); }
  void start() override { gCalls.push_back("start " + label); }
  void update() override { gCalls.push_back("update " + label); }
  void onOverlay() override { gCalls.push_back("overlay " + label); }
  void onDestroy() override { gCalls.push_back("destroy " + label); }
};

// Destroys the object at `victim` in its first update.
class LifeKiller : public engine::Script {
 public:
  SPUD_FIELD(GameObject*, victim);
  void update() override {
    if (victim) victim->destroy();
    // The victim is freed at the end of this frame, so a later update must not reach it through
    // the old pointer.
    victim = nullptr;
  }
};

// The text is taken by value so that it lives in the coroutine frame across the wait.
engine::Task markAfter(double seconds, std::vector<std::string>* out, std::string what) {
  co_await engine::wait(seconds);
  out->push_back(what);
}

class WorldLifecycle : public test::SceneTest {
 protected:
  WorldLifecycle() {
    // Drops whatever an earlier test left in the log.
    gCalls.clear();
    engine::ScriptRegistry::global().add<LifeRecorder>("LifeRecorder");
    engine::ScriptRegistry::global().add<LifeKiller>("LifeKiller");
  }
  // The label is pasted into the JSON unescaped, so it must not contain quotes or backslashes.
  static std::string rec(const std::string& label) {
    return R"({ "class": "LifeRecorder", "fields": { "label": ")" + label + R"(" } })";
  }
  std::vector<std::string> callsStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the start: "update" picks "update a1"
    // but not "overlay a1".
    for (auto& c : gCalls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
};

TEST_F(WorldLifecycle, ScriptsAreCreatedInFileOrderThenStartedInFileOrder) {
  open(R"({ "scene": "Order", "objects": [
      { "name": "A", "scripts": [)" +
       rec("a1") + "," + rec("a2") + R"(],
        "children": [ { "name": "B", "scripts": [)" +
       rec("b") + R"(] } ] },
      { "name": "Hidden", "active": false, "scripts": [)" +
       rec("hidden") + R"(] },
      { "name": "C", "scripts": [)" +
       rec("c") + R"(] } ] })");
  // All init calls come before the first start, so a start may rely on the scripts of the whole
  // visible scene. A child follows its parent's scripts and precedes the next root, and the hidden
  // object gets neither call.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"init a1", "init a2", "init b", "init c", "start a1", "start a2",
                                              "start b", "start c"}));
  gCalls.clear();
  h.step();
  EXPECT_EQ(callsStartingWith("update"), (std::vector<std::string>{"update a1", "update a2", "update b", "update c"}));

  // A hidden object's script is created and started when it is first shown.
  gCalls.clear();
  h.get("Hidden").setActive(true);
  h.step();
  EXPECT_EQ(callsStartingWith("init"), std::vector<std::string>{"init hidden"});
  EXPECT_EQ(callsStartingWith("start"), std::vector<std::string>{"start hidden"});
}

TEST_F(WorldLifecycle, NothingReachesAnObjectAfterItsDestroyCall) {
  open(R"({ "scene": "Kill", "objects": [
      { "name": "Killer", "scripts": [ { "class": "LifeKiller", "fields": { "victim": "Victim" } } ] },
      { "name": "Victim", "sprite": {}, "scripts": [)" +
       rec("v") + R"(],
        "children": [ { "name": "Child", "scripts": [)" +
       rec("child") + R"(] } ] } ] })");
  GameObject& victim = h.get("Victim");
  std::vector<std::string> seq;
  bool tweenDone = false;
  // A wait of zero still suspends; otherwise seq would be filled at once. With a tween of zero
  // length beside it, nothing but the destroy call keeps the two from finishing in the coming
  // frame.
  victim.script<LifeRecorder>()->startSequence(markAfter(0, &seq, "sequence resumed"));
  h.world().tweens().fade(victim, 0, 0).onComplete([&] { tweenDone = true; });
  // Drops the init and start calls made while the scene opened.
  gCalls.clear();

  h.step();  // the killer runs first and destroys the victim before its update
  EXPECT_TRUE(callsStartingWith("update").empty());
  EXPECT_TRUE(callsStartingWith("overlay").empty());
  EXPECT_TRUE(seq.empty());
  EXPECT_FALSE(tweenDone);
  // Destroying the parent takes the child along, and the parent hears of it first.
  EXPECT_EQ(callsStartingWith("destroy"), (std::vector<std::string>{"destroy v", "destroy child"}));
  EXPECT_EQ(h.find("Victim"), nullptr);
  EXPECT_EQ(h.find("Victim/Child"), nullptr);

  gCalls.clear();
  h.step(3);
  EXPECT_TRUE(gCalls.empty());
  EXPECT_TRUE(seq.empty());
}

TEST_F(WorldLifecycle, DestroyedObjectStaysUntilTheFrameEndsButIsNotFound) {
  open(R"({ "scene": "D", "objects": [ { "name": "Box", "tag": "Crate", "scripts": [)" + rec("box") + R"(] } ] })");
  GameObject& box = h.get("Box");
  box.destroy();
  // Searches by name and by tag skip the object from the moment of the call.
  EXPECT_EQ(h.find("Box"), nullptr);
  EXPECT_TRUE(h.world().findWithTag("Crate").empty());
  EXPECT_FALSE(box.activeInTree());
  EXPECT_EQ(h.world().roots().size(), 1u);  // still owned, freed at the frame's end
  // Frees the box, so the reference to it must not be used from here on.
  h.step();
  EXPECT_TRUE(h.world().roots().empty());
}

TEST_F(WorldLifecycle, KeptObjectsMoveOverToTheNextSceneAndTheRestEnds) {
  open(R"({ "scene": "One", "objects": [
      { "name": "Music", "scripts": [)" +
       rec("music") + R"(], "children": [ { "name": "Speaker" } ] },
      { "name": "Stage", "scripts": [)" +
       rec("stage") + R"(] } ] })");
  game.scene("two", R"({ "scene": "Two", "objects": [ { "name": "Floor", "scripts": [)" + rec("floor") + R"(] } ] })");
  GameObject& music = h.get("Music");
  h.get("Music/Speaker").keepAcrossLoads();  // keeps its whole root
  std::vector<std::string> seq;
  // Both waits are still running when the scene changes: the one on the kept object goes on into
  // the new scene, the other ends with Stage.
  music.script<LifeRecorder>()->startSequence(markAfter(0.5, &seq, "music"));
  h.get("Stage").script<LifeRecorder>()->startSequence(markAfter(0.5, &seq, "stage"));
  bool stageTween = false;
  h.world().tweens().moveX(h.get("Stage"), 3, 0.5f).onComplete([&] { stageTween = true; });

  engine::loadScene("Two");
  // The load was only requested so far, so clearing now loses none of its destroy and init calls.
  gCalls.clear();
  h.step();
  EXPECT_EQ(h.sceneName(), "Two");
  // The same address shows that the object itself moved over and was not built again.
  EXPECT_EQ(h.find("Music"), &music);
  EXPECT_NE(h.find("Music/Speaker"), nullptr);
  EXPECT_EQ(h.find("Stage"), nullptr);
  EXPECT_NE(h.find("Floor"), nullptr);
  EXPECT_EQ(callsStartingWith("destroy"), std::vector<std::string>{"destroy stage"});
  EXPECT_EQ(callsStartingWith("init"), std::vector<std::string>{"init floor"});  // the kept one is not re-created

  // Longer than the half-second waits and tween, so whatever survived the load has had time to
  // finish.
  h.run(1);
  EXPECT_EQ(seq, std::vector<std::string>{"music"});
  EXPECT_FALSE(stageTween);
}

// A tween of a kept object (or the ad service) may outlive the scene whose script asked
// for its callback: the callback goes with the script. Once the scene is leaving, its
// buttons no longer answer; a refused load gives them back.
TEST_F(WorldLifecycle, CallbacksGoWithTheirScriptAndALeavingSceneAnswersNoButton) {
  open(R"({ "scene": "One", "objects": [
      { "name": "Music" },
      { "name": "Stage", "scripts": [)" +
       rec("stage") + R"(] },
      { "name": "Play", "position": [0, 0], "uiImage": { "size": [2, 1] }, "button": {} } ] })");
  game.scene("two", R"({ "scene": "Two", "objects": [] })");
  h.get("Music").keepAcrossLoads();
  int calls = 0, clicks = 0;
  auto* stage = h.get("Stage").script<LifeRecorder>();
  // The tween belongs to Music, which is kept, but the callback is tied to Stage's script. It
  // takes 30 frames, so the taps and steps before the load of Two must stay below that, or the
  // callback would run while Stage is alive.
  h.world().tweens().moveX(h.get("Music"), 3, 0.5f).onComplete(stage->whileAlive([&] { ++calls; }));
  // A callback held outside the engine, to be called by hand before and after the script's end.
  std::function<void()> later = stage->whileAlive([&] { ++calls; });
  h.get("Play").button()->onClick([&] { ++clicks; });
  h.tapAt({0, 0});
  EXPECT_EQ(clicks, 1);
  later();
  EXPECT_EQ(calls, 1) << "alive: it runs";

  h.world().beginLeaving();
  h.tapAt({0, 0});
  EXPECT_EQ(clicks, 1) << "the scene is leaving";
  // No file declares this name, so the load is refused during the next step and the buttons answer
  // again.
  engine::loadScene("No Such Scene");
  h.step();
  h.tapAt({0, 0});
  EXPECT_EQ(clicks, 2) << "the load was refused: the scene stays and answers";

  engine::loadScene("Two");
  h.step();
  h.run(1);
  // The wrapper itself still exists and may be called; it just no longer passes the call on.
  later();
  EXPECT_EQ(calls, 1) << "the tween ended and the call came after the script was gone";
}

TEST_F(WorldLifecycle, TheLastLoadRequestOfAFrameWins) {
  open(R"({ "scene": "One", "objects": [] })");
  game.scene("two", R"({ "scene": "Two", "objects": [ { "name": "T", "scripts": [)" + rec("two") + R"(] } ] })");
  game.scene("three", R"({ "scene": "Three", "objects": [] })");
  engine::loadScene("Two");
  engine::loadScene("Three");
  EXPECT_EQ(h.sceneName(), "One");  // nothing happens before the frame's end
  // Only the latest request is acted on. Two is not even created in passing, or its recorder would
  // have logged an init.
  h.step();
  EXPECT_EQ(h.sceneName(), "Three");
  EXPECT_TRUE(gCalls.empty());
  EXPECT_FALSE(h.logged("loaded scene \"Two\""));
}

TEST_F(WorldLifecycle, EverySceneLoadLogsItsNameAndTime) {
  game.scene("two", R"({ "scene": "Two", "objects": [] })");
  open(R"({ "scene": "One", "objects": [] })");
  // The first load is logged too, before any frame has been played.
  EXPECT_TRUE(h.logged("loaded scene \"One\" at 0.00 s"));
  h.step(89);
  // Requested after 89 frames, at about 1.48 s, but the load is stamped at the end of the frame
  // that carries it out.
  engine::loadScene("Two");
  h.step();  // frame 90 ends at 1.5 s
  EXPECT_TRUE(h.logged("loaded scene \"Two\" at 1.50 s"));
}

}  // namespace
