// Timed sequences: waits in scaled, real and frame time, tweens and routines awaited, order,
// nesting and their end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/script_api.h"
#include "tests/engine/scene_test.h"

namespace {
using engine::Task;
using engine::Time;

// Starts coroutines on a script, lets the harness play frames, then compares the frame numbers the
// coroutines wrote down with the expected ones. startSequence runs a coroutine to its first wait
// at once; later steps resume it when its wait is over. Results come back through pointers to the
// test's locals, and guards count the coroutine frames still held. The harness plays 60 frames a
// second, so a wait in seconds times 60 gives the frame to expect. The scene has two script
// owners, so that one can be destroyed while the other goes on.
class SeqHost : public engine::Script {};

// Counts live coroutine frames: a frame that ends frees its locals.
struct Alive {
  explicit Alive(int* n) : n_(n) { ++*n_; }
  ~Alive() { --*n_; }
  // Borrowed from the test, so the counter must outlive each coroutine frame that holds a guard.
  int* n_;
};

// The tests preset resumedAt to -1, so a value still at -1 means the wait is not over.
Task waitScaled(double s, long* resumedAt) {
  co_await engine::wait(s);
  *resumedAt = Time::frameCount();
}

Task waitReal(double s, long* resumedAt) {
  co_await engine::waitRealtime(s);
  *resumedAt = Time::frameCount();
}

// The id is taken by value: the copy lives in the coroutine frame, whereas a reference to the
// caller's temporary would dangle after the first wait.
Task ticker(std::string id, int times, std::string* out) {
  for (int i = 0; i < times; ++i) {
    co_await engine::nextFrame();
    *out += id;
  }
}

Task inner(std::vector<std::string>* log) {
  log->push_back("inner begins " + std::to_string(Time::frameCount()));
  co_await engine::nextFrame();
  log->push_back("inner resumes " + std::to_string(Time::frameCount()));
}

Task outer(engine::Script* host, std::vector<std::string>* log) {
  co_await engine::nextFrame();
  host->startSequence(inner(log));
  log->push_back("outer goes on " + std::to_string(Time::frameCount()));
  co_await engine::nextFrame();
  log->push_back("outer resumes " + std::to_string(Time::frameCount()));
}

// The loop has no exit, so the guard's destructor runs only when the scheduler destroys the
// suspended frame. That makes alive a direct test of whether the frame was freed.
Task forever(int* alive, int* steps) {
  Alive guard(alive);
  for (;;) {
    co_await engine::nextFrame();
    ++*steps;
  }
}

// A routine of its own, awaited by the sequences below: waits inside it count as theirs.
Task rise(engine::TweenManager* tw, engine::GameObject* o, float y, int* alive, std::vector<std::string>* log) {
  Alive guard(alive);
  co_await tw->moveY(*o, y, 0.5f);
  log->push_back("rose " + std::to_string(Time::frameCount()));
  co_await engine::wait(0.25);
}

// One that never waits: its caller goes straight on.
Task note(const char* what, std::vector<std::string>* log) {
  log->push_back(std::string(what) + " " + std::to_string(Time::frameCount()));
  co_return;
}

// Both this routine and the rise it awaits hold a guard, so alive is 2 while a rise is under way
// and 1 between them.
Task riseTwice(engine::TweenManager* tw, engine::GameObject* o, int* alive, std::vector<std::string>* log) {
  Alive guard(alive);
  co_await rise(tw, o, 1, alive, log);
  co_await note("between", log);
  co_await rise(tw, o, 2, alive, log);
  log->push_back("done " + std::to_string(Time::frameCount()));
}

class Sequences : public test::SceneTest {
 protected:
  void SetUp() override {
    // The class must be registered before the scene opens, because the scene text asks for it by
    // name.
    engine::ScriptRegistry::global().add<SeqHost>("SeqHost");
    open(R"({ "scene": "Seq", "objects": [ { "name": "Host", "scripts": [ { "class": "SeqHost" } ] },
                                          { "name": "Other", "scripts": [ { "class": "SeqHost" } ] } ] })");
    // Points into the open scene: it is stale once Host is freed or another scene is opened.
    host = h.get("Host").script<SeqHost>();
  }
  engine::TweenManager& tw() { return h.world().tweens(); }
  SeqHost* host = nullptr;
};

TEST_F(Sequences, OneSecondAtSixtyFramesASecondIsSixtyFrames) {
  long resumed = -1, began = Time::frameCount();
  host->startSequence(waitScaled(1.0, &resumed));
  h.step(59);
  EXPECT_EQ(resumed, -1);
  h.step();
  EXPECT_EQ(resumed, began + 60);
}

TEST_F(Sequences, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
  long scaled = -1, real = -1, began = Time::frameCount();
  host->startSequence(waitScaled(0.5, &scaled));
  host->startSequence(waitReal(0.5, &real));
  Time::setTimeScale(0);
  h.step(120);
  EXPECT_EQ(real, began + 30);
  EXPECT_EQ(scaled, -1);
  Time::setTimeScale(1);
  // The 120 frozen frames add nothing to the scaled wait, so it still needs its full 30 frames:
  // 120 + 30 = 150.
  h.step(30);
  EXPECT_EQ(scaled, began + 150);
}

TEST_F(Sequences, TheyResumeInTheOrderTheyStarted) {
  std::string out;
  host->startSequence(ticker("a", 3, &out));
  h.get("Other").script<SeqHost>()->startSequence(ticker("b", 3, &out));
  host->startSequence(ticker("c", 3, &out));
  // Three rounds use up the tickers; the two spare frames show that a finished one adds nothing
  // more.
  h.step(5);
  EXPECT_EQ(out, "abcabcabc");
}

TEST_F(Sequences, OneStartedInsideAnotherRunsAtOnceAndWaitsForTheNextFrame) {
  std::vector<std::string> log;
  long f = Time::frameCount();
  host->startSequence(outer(host, &log));
  h.step(3);
  auto at = [&](const char* what, long frame) { return std::string(what) + " " + std::to_string(f + frame); };
  // In frame 2 the outer sequence comes first because it was started first, even though the inner
  // one began waiting earlier in frame 1.
  EXPECT_EQ(log, (std::vector<std::string>{at("inner begins", 1), at("outer goes on", 1), at("outer resumes", 2),
                                           at("inner resumes", 2)}));
}

TEST_F(Sequences, UntilResumesInTheFirstFrameItsConditionHolds) {
  bool open = false;
  long resumed = -1;
  // The lambda captures nothing and takes pointers as parameters. Parameters are copied into the
  // coroutine frame, while captures would stay in the closure, a temporary that is gone before the
  // first resume.
  host->startSequence([](bool* gate, long* at) -> Task {
    co_await engine::until([gate] { return *gate; });
    *at = Time::frameCount();
  }(&open, &resumed));
  h.step(10);
  EXPECT_EQ(resumed, -1);
  open = true;
  h.step();
  EXPECT_EQ(resumed, Time::frameCount());
}

TEST_F(Sequences, TheyEndWithTheirObjectOrTheirScene) {
  int alive = 0, hostSteps = 0, otherSteps = 0;
  host->startSequence(forever(&alive, &hostSteps));
  h.get("Other").script<SeqHost>()->startSequence(forever(&alive, &otherSteps));
  h.step(2);
  ASSERT_EQ(alive, 2);
  ASSERT_EQ(hostSteps, 2);

  // Only Host's sequence may stop here; the one on Other takes its third step in the same frame.
  h.get("Host").destroy();
  h.step();
  EXPECT_EQ(hostSteps, 2);  // not even in the frame of the destroy call
  EXPECT_EQ(otherSteps, 3);
  EXPECT_EQ(alive, 1);

  game.scene("next", R"({ "scene": "Next", "objects": [] })");
  engine::loadScene("Next");
  h.step();
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(h.world().sequences().running(), 0u);
}

TEST_F(Sequences, AnAwaitedTweenResumesInTheFrameItsCompletionCallRuns) {
  long called = -1, resumed = -1;
  engine::GameObject& o = h.get("Other");
  host->startSequence([](engine::TweenManager* tw, engine::GameObject* obj, long* call, long* at) -> Task {
    co_await tw->moveX(*obj, 3, 0.5f).delay(0.25f).onComplete([call] { *call = Time::frameCount(); });
    *at = Time::frameCount();
  }(&tw(), &o, &called, &resumed));
  // Delay and move make 0.25 + 0.5 = 0.75 s, which is 45 frames, so after 44 nothing may have
  // happened yet.
  h.step(44);
  EXPECT_EQ(resumed, -1);
  h.step();
  EXPECT_EQ(called, Time::frameCount());
  EXPECT_EQ(resumed, called);
  EXPECT_FLOAT_EQ(o.position().x, 3);
}

TEST_F(Sequences, AwaitedRoutinesRunInOrderAndReturnToTheirCaller) {
  int alive = 0;
  std::vector<std::string> log;
  long f = Time::frameCount();
  engine::GameObject& o = h.get("Other");
  host->startSequence(riseTwice(&tw(), &o, &alive, &log));
  EXPECT_EQ(alive, 2);  // caller and its first routine, run to their first wait at once
  h.step(200);
  auto at = [&](const char* what, long frame) { return std::string(what) + " " + std::to_string(f + frame); };
  // A tween made by a sequence moves in the same frame: the tweens step after the sequences.
  EXPECT_EQ(log, (std::vector<std::string>{at("rose", 30), at("between", 45), at("rose", 74), at("done", 89)}));
  EXPECT_FLOAT_EQ(o.position().y, 2);
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(h.world().sequences().running(), 0u);
}

// As a completion call never comes, what follows the wait never runs; frames are freed.
TEST_F(Sequences, ASequenceAwaitingAKilledTweenOrAGoneObjectEnds) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "object destroyed" : "tween killed");
    // The test framework has already called this once; calling it again gives each case a fresh
    // scene and a valid host.
    SetUp();
    int alive = 0;
    std::vector<std::string> log;
    engine::GameObject& o = h.get("Other");
    host->startSequence(riseTwice(&tw(), &o, &alive, &log));
    // Ten frames in, the first tween still has 20 to go, so the caller is two levels deep in its
    // wait when the tween is lost.
    h.step(10);
    if (destroy) o.destroy();
    else tw().kill(o);
    h.step(120);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(h.world().sequences().running(), 0u);
  }
}

TEST_F(Sequences, ARoutineEndsWithTheScriptOfItsCaller) {
  int alive = 0;
  std::vector<std::string> log;
  long f = Time::frameCount();
  host->startSequence(riseTwice(&tw(), &h.get("Other"), &alive, &log));
  h.step(40);  // inside the first routine's wait after its tween
  ASSERT_EQ(alive, 2);
  // The tween was on Other but the sequence belongs to Host's script, so destroying Host frees the
  // caller and the routine it awaits. The wait would have ended in frame 45, so "between" is never
  // logged.
  h.get("Host").destroy();
  h.step(120);
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(log, std::vector<std::string>{"rose " + std::to_string(f + 30)});
}

}  // namespace
