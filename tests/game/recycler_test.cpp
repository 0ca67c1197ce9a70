// The conveyor recyclers on a row of five items in front of a stopper (the row moves
// towards +x; P0 is the front). Contacts are handed over as the physics would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "game/flow/belt_script.h"
#include "game/flow/main_menu_belt_script.h"
#include "game/flow/re_spawn_potatoes.h"
#include "game/flow/respawn_player.h"
#include "game/flow/stopper_script.h"
#include "tests/harness/harness.h"

namespace {
namespace fs = std::filesystem;
using engine::GameObject;
using Row = std::vector<GameObject*>;

// Writes a small scene as JSON, loads it through the harness and checks how the script on the
// stopper reorders and moves the items that touch it. In the row tests touch() hands the contact
// to the stopper directly, so an item can be recycled from wherever it stands, in any order. The
// parameterised tests hold four scripts to the same rules, with only the list and the spacing
// differing. ReSpawnPotatoes and RespawnPlayer then get tests of their own, and the last test lets
// the physics make the contacts on a moving belt.
class Recycler : public ::testing::Test {
 protected:
  /// A stopper at x = 3 carrying `cls`, whose list `field` holds P0..P4 at x = 0, -2, ...
  void loadScene(const std::string& stem, const std::string& json) {
    // The stem keeps the scenes apart: each class tested in a row gets its own file, such as
    // spud-row-beltScript.scene.json.
    fs::path file = fs::path(testing::TempDir()) / ("spud-" + stem + ".scene.json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before loadFile reads it.
    std::ofstream(file) << json;
    // A failed ASSERT returns from this helper only; the calling test still runs on.
    ASSERT_TRUE(h.loadFile(file.string())) << h.error();
    h.step();
  }
  void loadRow(const std::string& cls, const std::string& field) {
    std::string objects, names;
    for (int i = 0; i < 5; ++i) {
      // Item i stands at (-2i, 0.1i), so P4, the last, is at (-8, 0.4). The differing heights let
      // a test tell whose height a recycled item took. The trailing comma is valid because
      // Stranger follows in the list.
      objects += R"({ "name": "P)" + std::to_string(i) + R"(", "position": [)" + std::to_string(-2 * i) + ", " +
                 std::to_string(0.1 * i) + R"(], "boxCollider": {} },)";
      names += std::string(i ? ", " : "") + "\"P" + std::to_string(i) + "\"";
    }
    std::string scene = R"({ "scene": "Row", "objects": [ )" + objects + R"(
      { "name": "Stranger", "position": [3, 2], "boxCollider": {} },
      { "name": "Stopper", "position": [3, 0], "boxCollider": {},
        "scripts": [ { "class": ")" +
                        cls + R"(", "fields": { ")" + field + R"(": [)" + names + "] } } ] } ] }";
    loadScene("row-" + cls, scene);
  }
  GameObject& p(int i) {
    std::string name = "P";  // not "P" + to_string: GCC 12 warns falsely (-Wrestrict) on that
    name += std::to_string(i);
    return h.get(name);
  }
  void touch(GameObject& item) { h.world().deliverContact(h.get("Stopper"), item); }
  Row order(std::initializer_list<int> idx) {
    Row r;
    for (int i : idx) r.push_back(&p(i));
    return r;
  }

  test::Harness h;
};

// One script under test: its class name, the name of its list field in the scene, the distance it
// leaves behind the last item, and a way to reach that list in the live object.
struct RecyclerCase {
  const char* cls;
  const char* field;
  float spacing;
  std::function<Row&(GameObject&)> row;
};

// The return type must be spelled out: a plain lambda would return a copy of the list, while the
// tests hold one reference and read it again after each touch.
#define ROW_OF(Class, field) ([](GameObject& o) -> Row& { return o.script<Class>()->field; })

class Recyclers : public Recycler, public ::testing::WithParamInterface<RecyclerCase> {};

TEST_P(Recyclers, TheFrontItemGoesOneSpacingBehindTheLastWithNoRotation) {
  const RecyclerCase& c = GetParam();
  loadRow(c.cls, c.field);
  Row& row = c.row(h.get("Stopper"));
  // A turn of 30 degrees beforehand makes the check for rotation 0 below mean something.
  p(0).setRotation(30);
  touch(p(0));
  EXPECT_EQ(row, order({1, 2, 3, 4, 0}));
  // P4 was last at x = -8, so with a spacing of 4.5 the front item lands at -12.5.
  EXPECT_FLOAT_EQ(p(0).position().x, -8 - c.spacing);
  EXPECT_FLOAT_EQ(p(0).position().y, 0.4f) << "at the height of the item that was last";
  EXPECT_EQ(p(0).rotation(), 0.0f);

  h.step();  // the respawn point follows the new last item
  touch(p(1));
  EXPECT_EQ(row, order({2, 3, 4, 0, 1}));
  // P0 is now the last item, so P1 goes one spacing behind it: with 4.5, from -12.5 to -17.
  EXPECT_FLOAT_EQ(p(1).position().x, -8 - 2 * c.spacing);
}

TEST_P(Recyclers, AnEntryTouchingOutOfTurnGoesToTheBackItself) {
  const RecyclerCase& c = GetParam();
  loadRow(c.cls, c.field);
  Row& row = c.row(h.get("Stopper"));
  // P2 is in the middle of the row. A script that moved whatever is at the front, instead of the
  // item that touched, would send P0 back here.
  touch(p(2));
  EXPECT_EQ(row, order({0, 1, 3, 4, 2}));
  EXPECT_EQ(std::set<GameObject*>(row.begin(), row.end()).size(), 5u) << "nothing dropped or listed twice";
  EXPECT_FLOAT_EQ(p(2).position().x, -8 - c.spacing);

  h.step();
  touch(h.get("Stranger"));
  EXPECT_EQ(row, order({0, 1, 3, 4, 2})) << "an object not in the row is ignored";
  EXPECT_EQ(h.get("Stranger").position().xy(), (engine::Vec2{3, 2}));
}

// The class name also serves as the test name, which works because it holds only letters.
INSTANTIATE_TEST_SUITE_P(
    AllFour, Recyclers,
    ::testing::Values(RecyclerCase{"beltScript", "belt", 4.5f, ROW_OF(beltScript, belt)},
                      RecyclerCase{"MainMenuBeltScript", "belt", 4.5f, ROW_OF(MainMenuBeltScript, belt)},
                      RecyclerCase{"StopperScript", "belt", 8.15f, ROW_OF(StopperScript, belt)},
                      RecyclerCase{"ReSpawnPotatoes", "potatoes", 3.0f, ROW_OF(ReSpawnPotatoes, potatoes)}),
    [](const auto& c) { return std::string(c.param.cls); });

TEST_F(Recycler, ARemovedPotatoIsNeverRecycledAndTheRespawnPointFollowsTheNewLast) {
  loadRow("ReSpawnPotatoes", "potatoes");
  auto& r = *h.get("Stopper").script<ReSpawnPotatoes>();
  r.RemovePotato(&p(4));
  // Stranger was never in the list, so removing it must change nothing.
  r.RemovePotato(&h.get("Stranger"));
  EXPECT_EQ(r.potatoes, order({0, 1, 2, 3}));
  h.step();
  // With P4 gone the last item is P3 at x = -6, which puts the respawn point at -9.
  EXPECT_FLOAT_EQ(r.respawnPosition.x, -6 - 3.0f);
  // P4 still exists and can still touch the stopper, but off the list it must stay at -8.
  touch(p(4));
  EXPECT_EQ(p(4).position().x, -8.0f);
  EXPECT_EQ(r.potatoes, order({0, 1, 2, 3}));
  touch(p(0));
  EXPECT_FLOAT_EQ(p(0).position().x, -9.0f);
}

TEST_F(Recycler, RespawnPlayerPutsAnItemBackWhereTheSceneStartedIt) {
  loadRow("RespawnPlayer", "potatoes");
  auto& r = *h.get("Stopper").script<RespawnPlayer>();
  // loadRow has already run a step, so the starting place is known before P2 is moved. The ten
  // steps below show that it does not follow the item: P2 returns to (-4, 0.2).
  p(2).setPosition({20, 5});
  p(2).setRotation(40);
  h.step(10);
  touch(p(2));
  EXPECT_EQ(p(2).position().xy(), (engine::Vec2{-4, 0.2f}));
  EXPECT_EQ(p(2).rotation(), 40.0f) << "rotation is left as it is";
  EXPECT_EQ(r.potatoes, order({0, 1, 2, 3, 4}));
  touch(h.get("Stranger"));
  EXPECT_EQ(h.get("Stranger").position().xy(), (engine::Vec2{3, 2}));
}

TEST_F(Recycler, PotatoesRidingARealConveyorLoopForEver) {
  // Three potatoes on a belt that carries them towards a stopper at x = 4.
  loadScene("conveyor", R"({ "scene": "Conveyor", "objects": [
    { "name": "Belt", "position": [0, -1], "boxCollider": { "size": [40, 0.4], "conveyor": 2.0 } },
    { "name": "P0", "position": [2, -0.55], "boxCollider": { "size": [0.5, 0.5] }, "body": { "freezeRotation": true } },
    { "name": "P1", "position": [0, -0.55], "boxCollider": { "size": [0.5, 0.5] }, "body": { "freezeRotation": true } },
    { "name": "P2", "position": [-2, -0.55], "boxCollider": { "size": [0.5, 0.5] }, "body": { "freezeRotation": true } },
    { "name": "Stopper", "position": [4, 0], "boxCollider": { "size": [0.3, 3] },
      "scripts": [ { "class": "beltScript", "fields": { "belt": ["P0", "P1", "P2"] } } ] } ] })");
  auto& r = *h.get("Stopper").script<beltScript>();
  // The stopper's near face is at 3.85 and a potato is 0.25 wide to each side, so they meet with
  // P0 near x = 3.6. P2 rides 4 behind, near -0.4, and 4.5 behind that is about -4.9, well past
  // the -3 waited for.
  ASSERT_TRUE(h.runUntil([&] { return p(0).position().x < -3; }, 3.0f)) << "the front potato never came back";
  EXPECT_EQ(r.belt, order({1, 2, 0}));
  EXPECT_LT(p(0).position().x, p(2).position().x - 4.0f) << "it went one spacing behind the last";
  // The belt's top is at y = -0.8 and a resting potato's centre at -0.55; one that had missed the
  // belt would sink below -1.
  EXPECT_GT(p(0).position().y, -1.0f) << "still on the belt";
  int laps = 0;
  for (int i = 0; i < 20 * 60; ++i) {
    GameObject* front = r.belt.front();
    h.step();
    // A hand-over is counted when the item at the front before the step is at the back after it.
    laps += r.belt.back() == front;
    for (int k = 0; k < 3; ++k) ASSERT_LT(p(k).position().x, 4.0f) << "P" << k << " passed the stopper";
  }
  // Three hand-overs take the whole row round once, so seven or more mean a third round has begun.
  EXPECT_GT(laps, 6) << "the row keeps going";
  EXPECT_EQ(std::set<GameObject*>(r.belt.begin(), r.belt.end()).size(), 3u);
}

}  // namespace
