// The dead-end watch that every monkey and autoplay runs: each way a child can be left
// without a way on is named with its scene and frame, and a way on keeps it quiet.
#include "game/autoplay/dead_end_watch.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/time.h"
#include "game/flow/loading_scene.h"
#include "tests/game/flow_statics.h"
#include "tests/harness/harness.h"

namespace {

// A pop-up ("Question", its veil and its button) drawn under a panel ("Notice"), both
// closed, beside a button in the open.
constexpr const char* kBoard = R"({ "scene": "Board", "objects": [
    { "name": "Main Camera" },
    { "name": "Open", "position": [-4, -2], "uiImage": { "size": [1, 1], "color": "#ff0000" },
      "button": { "size": [1, 1] } },
    { "name": "Question", "active": false,
      "uiImage": { "size": [6, 4], "color": "#ffffff", "catchesInput": true },
      "children": [ { "name": "Yes", "uiImage": { "size": [1, 1], "color": "#00ff00" },
                      "button": { "size": [1, 1] } } ] },
    { "name": "Notice", "active": false,
      "uiImage": { "size": [10.8, 7.2], "color": "#000000", "catchesInput": true } } ] })";

struct Case {
  const char* name;
  std::function<void(test::Harness&)> set;   ///< after the scene's first frame
  std::function<void(test::Harness&)> then;  ///< a frame later (may be empty)
  const char* found;                         ///< empty: no dead end in 12 s
};

class DeadEnds : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { test::resetFlowStatics(); }
  void TearDown() override {
    engine::Time::setTimeScale(1);
    test::resetFlowStatics();
  }
  test::Harness h;
};

TEST_P(DeadEnds, AreNamedWithSceneAndFrame) {
  const Case& c = GetParam();
  ASSERT_TRUE(h.loadText(kBoard)) << h.error();
  DeadEndWatch watch;
  h.step();
  ASSERT_EQ(watch.afterFrame(h.engine()), "");
  c.set(h);
  std::string found;
  for (int i = 0; i < 12 * 60 && found.empty(); ++i) {
    h.step();
    found = watch.afterFrame(h.engine());
    if (i == 0 && c.then) c.then(h);
  }
  if (*c.found == 0) {
    EXPECT_EQ(found, "");
    return;
  }
  EXPECT_NE(found.find(c.found), std::string::npos) << found;
  EXPECT_NE(found.find(" at frame "), std::string::npos) << found;
}

void show(test::Harness& h, const char* path) { h.get(path).setActive(true); }

INSTANTIATE_TEST_SUITE_P(
    Ways, DeadEnds,
    ::testing::Values(Case{"FrozenWithAButtonInSight", [](test::Harness&) { engine::Time::setTimeScale(0); }, {}, ""},
                      Case{"FrozenWithItsOnlyButtonHidden",
                           [](test::Harness& h) {
                             engine::Time::setTimeScale(0);
                             h.get("Open").setActive(false);
                           },
                           {},
                           "in \"Board\": time has stood for 3 s with nothing to press"},
                      Case{"FrozenWithItsOnlyButtonUnderAVeil",
                           [](test::Harness& h) {
                             engine::Time::setTimeScale(0);
                             show(h, "Notice");
                           },
                           {},
                           "time has stood for 3 s with nothing to press"},
                      Case{"FrozenWithItsOnlyButtonInvisible",
                           [](test::Harness& h) {
                             engine::Time::setTimeScale(0);
                             h.get("Open").uiImage()->color.a = 0;
                           },
                           {},
                           "time has stood for 3 s with nothing to press"},
                      Case{"FrozenUnderAPopUpThatAnswers",
                           [](test::Harness& h) {
                             engine::Time::setTimeScale(0);
                             show(h, "Question");
                           },
                           {},
                           ""},
                      Case{"APopUpOverAnother", [](test::Harness& h) { show(h, "Question"); },
                           [](test::Harness& h) { show(h, "Notice"); }, ""},
                      Case{"APopUpUnderAnother", [](test::Harness& h) { show(h, "Notice"); },
                           [](test::Harness& h) { show(h, "Question"); },
                           "in \"Board\": pop-up \"Question\" opened under \"Notice\""}),
    [](const auto& c) { return std::string(c.param.name); });

// The loading screen asked for a scene that never comes keeps its full bar in sight, and
// the watch says so after 10 s.
TEST(DeadEndsOfTheLoadingScreen, AnUnfinishedLoadIsNamedAfterTenSeconds) {
  test::resetFlowStatics();
  test::Harness h;
  LoadingScene::SceneNumber = 99;
  ASSERT_TRUE(h.load("LoadingScene")) << h.error();
  DeadEndWatch watch;
  std::string found;
  int frames = 0;
  for (; frames < 12 * 60 && found.empty(); ++frames) {
    h.step();
    found = watch.afterFrame(h.engine());
  }
  EXPECT_NE(found.find("in \"LoadingScene\": the loading screen has not finished in 10 s"), std::string::npos) << found;
  EXPECT_NEAR(frames / 60.0, 10.0, 0.1);
  test::resetFlowStatics();
}

}  // namespace
