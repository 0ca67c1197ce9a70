// The monkey's own check: a station that keeps carrying after the release is caught.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/monkey.h"
#include "engine/scene/script_registry.h"
#include "game/flow/level_script.h"
#include "tests/game/flow_statics.h"
#include "tests/harness/harness.h"

namespace {

// Picks the item up and forgets to put it down.
class ForgetfulStation : public LevelScript {
 public:
  ForgetfulStation() : LevelScript({.stepBursts = false}) {}
  SPUD_FIELD(engine::GameObject*, item);
  SPUD_FIELD(engine::GameObject*, target);
  SPUD_FIELD(engine::GameObject*, hint);
  // The class has no handler for the end of a touch, so nothing in it puts the item down when the
  // pointer lifts.
  void OnTouchBegin() override {
    refreshLocation();
    if (engine::GameObject* o = pickAt({item})) pickUp(*o, hint);
  }
};

TEST(Monkey, CatchesAStationStillCarryingWithThePointerUp) {
  test::resetFlowStatics();
  test::Harness h;
  // The scene refers to its script by name, so the class is registered before the file is loaded.
  engine::ScriptRegistry::global().add<ForgetfulStation>("ForgetfulStation");
  std::ifstream in(SPUD_TESTS_DIR "/game/fixtures/probe_station.scene.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string scene = text.str();
  // 14 is the length of ProbeStation, 12 letters, plus its two quotes. Only the first match is
  // swapped.
  scene.replace(scene.find("\"ProbeStation\""), 14, "\"ForgetfulStation\"");
  std::string file = testing::TempDir() + "/spud-forgetful.scene.json";
  // The unnamed stream closes at the end of this statement, so the whole scene is on disk before
  // loadFile reads it.
  std::ofstream(file) << scene;
  ASSERT_TRUE(h.loadFile(file)) << h.error();

  Monkey monkey(5);
  std::string problem;
  for (int i = 0; i < 20000 && problem.empty(); ++i) {
    monkey.beforeFrame(h.engine());
    h.step();
    problem = monkey.afterFrame(h.engine());
  }
  // If all 20,000 frames pass without a report, problem is empty and this fails.
  EXPECT_NE(problem.find("Main Camera still carries \"Item\" with the pointer up"), std::string::npos) << problem;
}

}  // namespace
