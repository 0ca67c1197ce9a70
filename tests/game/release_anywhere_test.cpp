// Let go anywhere: every object a station lets a child carry is dropped at each corner of
// the view, just outside it and over every other thing in play, and the station's player
// must still finish the station afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/scene/collider.h"
#include "engine/scene/sprite.h"
#include "game/autoplay/autoplay_driver.h"
#include "game/flow/level_script.h"
#include "tests/game/room_walk.h"
#include "tests/harness/harness.h"

namespace {
using engine::GameObject;
using engine::Vec2;

bool inside(const GameObject& o, const GameObject& of) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p == &of) return true;
  return false;
}

// The corners of the view, just past each edge, and the middle of every other thing in
// play that is drawn and can be touched.
std::vector<Vec2> letGoPoints(engine::World& w, const GameObject& carried) {
  std::vector<Vec2> at = {{-5.2f, 3.4f}, {5.2f, 3.4f}, {-5.2f, -3.4f}, {5.2f, -3.4f},
                          {-5.8f, 0},    {5.8f, 0},    {0, 3.9f},      {0, -3.9f}};
  std::vector<Vec2> others;
  w.forEachObject([&](GameObject& o) {
    if (o.activeInTree() && o.collider() && o.sprite() && !inside(o, carried) && !inside(carried, o))
      others.push_back(o.collider()->bounds().center());
  });
  // At most a dozen of them, spread over the list.
  for (size_t i = 0; i < others.size() && i < 12; ++i)
    at.push_back(others[i * others.size() / std::min<size_t>(others.size(), 12)]);
  return at;
}

// Distinct objects a child carries at a station, at least; none where nothing is carried.
int carriedAt(const std::string& scene) {
  const std::pair<const char*, int> carried[] = {{"3. FarmingPotatoes", 20},     {"4. Washing Potatoes(Factory)", 4},
                                                 {"6. PeelingPotatoesScene", 3}, {"8. Cutting Scene", 3},
                                                 {"10. PackingScene", 1},        {"11. LoadingPackage Scene", 3}};
  for (auto [s, n] : carried)
    if (scene == s) return n;
  return 0;
}

class LetGoAnywhere : public ::testing::TestWithParam<std::string> {};

TEST_P(LetGoAnywhere, AndTheStationCanStillBeFinished) {
  const std::string scene = GetParam();
  test::Harness h;
  registerAutoplayPlayers();
  ASSERT_TRUE(h.load(scene)) << h.error();
  AutoplayDriver driver("LoadingScene", AutoplayChoices{});
  std::set<GameObject*> tried;
  int frames = 0;
  for (; frames < 60 * 60 * 20 && h.sceneName() == scene; ++frames) {
    h.step();
    if (driver.afterFrame() == AutoplayDriver::State::Stuck) break;
    LevelScript* station = h.firstScript<LevelScript>();
    if (!station || !station->selectedItem || !tried.insert(station->selectedItem).second) continue;
    // The player has just picked something up: the child's finger takes over.
    GameObject& item = *station->selectedItem;
    SCOPED_TRACE(scene + ", carrying \"" + item.path() + "\"");
    bool held = true;
    for (Vec2 p : letGoPoints(h.world(), item)) {
      if (!held) {
        if (!item.activeInTree()) break;  // it went where it belongs
        h.press(item.position().xy());
        if (station->selectedItem != &item) break;  // not to be carried now
      }
      Vec2 from = item.position().xy();
      for (int i = 1; i <= 10; ++i) h.moveTo(from + (p - from) * (float(i) / 10));
      h.release();
      h.run(2.0f);
      held = false;
      if (!item.activeInTree()) break;
      Vec2 now = item.position().xy();
      EXPECT_TRUE(std::abs(now.x) <= 5.4f && std::abs(now.y) <= 3.6f)
          << "let go at " << p.x << ", " << p.y << ", it lies at " << now.x << ", " << now.y << ", out of sight";
    }
    // The player's drag goes on from a fresh grab.
    if (item.activeInTree()) h.press(item.position().xy());
  }
  EXPECT_EQ(h.sceneName(), "LoadingScene") << "the player could not finish: " << driver.report();
  EXPECT_GE(int(tried.size()), carriedAt(scene));
}

INSTANTIATE_TEST_SUITE_P(EveryStation, LetGoAnywhere, ::testing::ValuesIn(test::stations()),
                         [](const auto& station) { return test::stem(station.param); });

}  // namespace
