// UI buttons and catching UI images: who owns a press, and what makes a click.
#include <gtest/gtest.h>

#include <vector>

#include "engine/script_api.h"
#include "tests/engine/scene_test.h"

namespace {
using engine::Vec2;

// Kept outside the fixture because the scene starts SceneWatcher by its class name and the test
// holds no pointer to it; the two meet only through these counters.
int gSceneDowns = 0, gSceneUps = 0;

class SceneWatcher : public engine::Script {
 public:
  void update() override {
    gSceneDowns += engine::Input::pointerDown();
    gSceneUps += engine::Input::pointerUp();
  }
};

// One row of the table. Rows are filled by position, so the order of the fields matters; a row
// that stops before refusals expects none.
struct Gesture {
  const char* what;
  Vec2 press;
  std::vector<Vec2> moves;  ///< then released where the last move ends
  int playClicks, deadClicks, sceneDowns;
  int refusals = 0;  ///< taps the dead button heard as refused
};

class UIButtons : public test::SceneTest, public ::testing::WithParamInterface<Gesture> {
 protected:
  void SetUp() override {
    // The counters outlive a test, so without this each case would start from the presses of the
    // one before.
    gSceneDowns = gSceneUps = 0;
    // The scene below names this class, so it has to be registered before the scene opens.
    engine::ScriptRegistry::global().add<SceneWatcher>("SceneWatcher");
    // A scene object lies under everything, so presses that pass the UI reach the scene.
    open(R"({ "scene": "UI", "objects": [
        { "name": "Ground", "boxCollider": { "size": [20, 10] }, "scripts": [ { "class": "SceneWatcher" } ] },
        { "name": "Play", "position": [0, 0], "uiImage": { "size": [2, 1] }, "button": {} },
        { "name": "Dead", "position": [-4, 0], "button": { "size": [1, 1], "interactable": false } },
        { "name": "Veil", "position": [4, 0], "uiImage": { "size": [2, 2], "catchesInput": true } },
        { "name": "Shown", "position": [4, 2.5], "uiImage": { "size": [1, 1] } },
        { "name": "Gone", "position": [0, 2.5], "active": false, "button": { "size": [1, 1] } } ] })");
    h.get("Play").button()->onClick([this] { ++playClicks; });
    h.get("Dead").button()->onClick([this] { ++deadClicks; });
    // Gone shares Dead's counter: no gesture may click either of them.
    h.get("Gone").button()->onClick([this] { ++deadClicks; });
    h.get("Dead").button()->onRefusedTap([this] { ++refusals; });
    h.get("Play").button()->onRefusedTap([this] { ++refusals; });
  }
  int playClicks = 0, deadClicks = 0, refusals = 0;
};

TEST_P(UIButtons, WhoGetsThePress) {
  const Gesture& g = GetParam();
  h.press(g.press);
  for (Vec2 m : g.moves) h.moveTo(m);
  h.release();
  h.step();
  EXPECT_EQ(playClicks, g.playClicks);
  EXPECT_EQ(deadClicks, g.deadClicks);
  EXPECT_EQ(gSceneDowns, g.sceneDowns);
  EXPECT_EQ(gSceneUps, g.sceneDowns);  // a gesture's release goes where its press went
  EXPECT_EQ(refusals, g.refusals);
}

// The points follow from the sizes above: Play, 2 by 1 around the origin, reaches 1 sideways and
// 0.5 up, so (0.8, 0.3) is on it and (0, 3) is off; Veil, 2 by 2 around (4, 0), holds (4.5, 0.5).
// Ground reaches 5 up and down, so it lies under every point used.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIButtons,
    ::testing::Values(Gesture{"press_and_release_on_the_button", {0.8f, 0.3f}, {}, 1, 0, 0},
                      Gesture{"released_after_a_wander_back", {0, 0}, {{0, 3}, {0.5f, 0}}, 1, 0, 0},
                      Gesture{"released_off_the_button", {0, 0}, {{0, 3}}, 0, 0, 0},
                      Gesture{"pressed_off_released_on_the_button", {0, -3}, {{0, 0}}, 0, 0, 1},
                      Gesture{"not_interactable_swallows_and_refuses", {-4, 0}, {}, 0, 0, 0, 1},
                      Gesture{"not_interactable_left_refuses_nothing", {-4, 0}, {{-4, 3}}, 0, 0, 0},
                      Gesture{"a_catching_image_swallows", {4.5f, 0.5f}, {}, 0, 0, 0},
                      Gesture{"a_plain_image_lets_it_through", {4, 2.5f}, {}, 0, 0, 1},
                      Gesture{"a_hidden_button_lets_it_through", {0, 2.5f}, {}, 0, 0, 1}),
    [](const auto& c) { return std::string(c.param.what); });

// A plain TEST_F on the parameterized fixture: it has no Gesture, so GetParam must not be called
// here.
TEST_F(UIButtons, ClickByNameAndAfterBeingShownAgain) {
  EXPECT_TRUE(h.click("Play"));
  EXPECT_EQ(playClicks, 1);
  h.get("Play").setActive(false);
  EXPECT_FALSE(h.click("Play"));
  h.get("Play").setActive(true);
  h.get("Play").button()->interactable = false;
  h.tap("Play");
  EXPECT_EQ(playClicks, 1);
  h.get("Play").button()->interactable = true;
  h.tap("Play");
  EXPECT_EQ(playClicks, 2);
  // Counts the tap on the disabled Play too: it gave no click, yet was not passed on to Ground
  // either.
  EXPECT_EQ(gSceneDowns, 0);
}

}  // namespace
