// Reach: whatever a child must pick up or tap answers within kReach of its centre, and
// no two things a press may take at the same step answer on the same spot.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include "engine/scene/scene_catalogue.h"
#include "engine/script_api.h"
#include "game/flow/reach.h"
#include "game/rooms.h"
#include "game/stations/cutting/cutting_script.h"
#include "game/stations/farm/planting_potato.h"
#include "game/stations/frying/fry_chips_and_add_flavour.h"
#include "game/stations/packing/filling_scene.h"
#include "game/stations/washing/cleaning_script.h"
#include "tests/game/flow_statics.h"
#include "tests/harness/harness.h"

using engine::Bounds;
using engine::GameObject;
using engine::Vec2;

namespace {

// One thing to press, or several a press may take any of (potatoes lying together for
// any bucket): those may share a spot with each other, never with another target.
using Target = std::vector<GameObject*>;
using Step = std::vector<Target>;

std::string show(const Bounds& b) {
  std::ostringstream s;
  s << "[" << b.min.x << ", " << b.min.y << " .. " << b.max.x << ", " << b.max.y << "]";
  return s.str();
}

// Sharing area, not only an edge.
bool overlap(const Bounds& a, const Bounds& b) {
  return !a.empty && !b.empty && a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Where a press takes it once it is shown: objects that wait hidden for their step are
// shown for the measurement.
Bounds shownReach(GameObject& o) {
  for (GameObject* p = &o; p; p = p->parent()) p->setActive(true);
  if (o.collider()) o.collider()->setEnabled(true);
  return reachOf(o);
}

void expectApart(const std::string& scene, const Step& step) {
  std::vector<std::vector<Bounds>> regions;
  for (const Target& t : step) {
    regions.emplace_back();
    for (GameObject* o : t) {
      ASSERT_NE(o, nullptr) << scene;
      Bounds r = shownReach(*o);
      ASSERT_FALSE(r.empty) << scene << ": " << o->path() << " has no collider to press";
      EXPECT_GE(r.max.x - r.min.x, 2 * kReach - 1e-4f) << o->path();
      EXPECT_GE(r.max.y - r.min.y, 2 * kReach - 1e-4f) << o->path();
      regions.back().push_back(r);
    }
  }
  for (size_t i = 0; i < step.size(); ++i)
    for (size_t j = i + 1; j < step.size(); ++j)
      for (size_t a = 0; a < step[i].size(); ++a)
        for (size_t b = 0; b < step[j].size(); ++b)
          EXPECT_FALSE(overlap(regions[i][a], regions[j][b]))
              << scene << ": " << step[i][a]->path() << " " << show(regions[i][a]) << " and " << step[j][b]->path()
              << " " << show(regions[j][b]) << " answer the same press";
}

// Each object on its own: a press on one must not take its neighbour.
Step apart(const std::vector<GameObject*>& objects) {
  Step s;
  for (GameObject* o : objects) s.push_back({o});
  return s;
}

Step with(Step a, const Step& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct StationCase {
  const char* scene;
  // The steps of the station, each with what a press may take then, read off the station.
  std::function<std::vector<Step>(GameObject& camera)> steps;
};

const StationCase kStations[] = {
    {"3. FarmingPotatoes",
     [](GameObject& c) {
       auto* s = c.script<PlantingPotato>();
       // The tools wait at the edge while the seed bunches are planted; any bunch, any
       // potato of the harvest and any bucket will do for its step.
       return std::vector<Step>{{{s->shovel}, {s->waterCan}, s->potatoBunchR}, {s->potatos}, {s->bucketR}};
     }},
    {"4. Washing Potatoes(Factory)",
     [](GameObject& c) {
       auto* s = c.script<CleaningScript>();
       return std::vector<Step>{with(apart(s->valve), {{s->lever}})};
     }},
    {"8. Cutting Scene",
     [](GameObject& c) {
       auto* s = c.script<CuttingScript>();
       // The crank takes its presses on its own collider, without the station's reach.
       Bounds knob = shownReach(*s->handle);
       EXPECT_EQ(show(knob), show(s->handle->collider()->bounds())) << "the crank's knob is as wide as its reach";
       return std::vector<Step>{{s->potatos, {s->handle}}};
     }},
    {"10. PackingScene",
     [](GameObject& c) {
       auto* s = c.script<FillingScene>();
       return std::vector<Step>{{{s->lever[size_t(s->style())]}, {s->sealingMachineLever}}};
     }},
};

TEST(Reach, ThingsPressedAtOneStepAnswerWideAndApart) {
  for (const StationCase& sc : kStations) {
    SCOPED_TRACE(sc.scene);
    test::resetFlowStatics();
    test::Harness h;
    ASSERT_TRUE(h.load(sc.scene)) << h.error();
    h.step();
    for (const Step& st : sc.steps(h.get("Main Camera"))) expectApart(sc.scene, st);
  }
}

// A small thing still answers a press just inside kReach of its centre, and not beyond.
TEST(Reach, ASeedBunchAnswersWithinReachOfItsCentre) {
  test::resetFlowStatics();
  test::Harness h;
  ASSERT_TRUE(h.load("3. FarmingPotatoes")) << h.error();
  h.step();
  auto* farm = h.script<PlantingPotato>("Main Camera");
  farm->phase = PlantingPotato::Phase::Planting;
  GameObject& bunch = h.get("Bunches/Bunch0");
  const Vec2 centre = bunch.collider()->bounds().center();
  ASSERT_LT(bunch.collider()->bounds().max.y - centre.y, kReach - 0.1f) << "the bunch's art is small";
  h.press(centre + Vec2{0, -(kReach + 0.05f)});
  EXPECT_EQ(farm->selectedItem, nullptr) << "beyond reach";
  h.release();
  h.press(centre + Vec2{0, -(kReach - 0.05f)});
  EXPECT_EQ(farm->selectedItem, &bunch);
  h.release();
}

// Every button of every shipped scene a child meets has a touch area at least 2 kReach
// across, apart from the buttons beside it.
TEST(Reach, EveryButtonIsWideEnoughToTapAndApartFromItsNeighbours) {
  std::string err;
  ASSERT_TRUE(catalogueRooms(SPUD_DATA_DIR, err)) << err;
  std::vector<std::string> scenes;
  for (const auto& entry : engine::SceneCatalogue::all())
    if (entry.first != "Ads Test") scenes.push_back(entry.first);  // the developers' own panel
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    test::resetFlowStatics();
    test::Harness h;
    ASSERT_TRUE(h.load(scene)) << h.error();
    // Measured on each button's size and scale: a hidden button has no area yet.
    std::map<const GameObject*, std::vector<std::pair<const GameObject*, Bounds>>> byPanel;
    h.world().forEachObject([&](GameObject& o) {
      if (!o.button()) return;
      // Behind the parental gate, for grown-ups' fingers.
      for (const GameObject* p = &o; p; p = p->parent())
        if (p->name() == "ParentsCorner") return;
      Vec2 half{o.button()->size.x * std::abs(o.worldScale().x) / 2,
                o.button()->size.y * std::abs(o.worldScale().y) / 2};
      EXPECT_GE(2 * half.x, 2 * kReach - 1e-4f) << scene << ": " << o.path();
      EXPECT_GE(2 * half.y, 2 * kReach - 1e-4f) << scene << ": " << o.path();
      Vec2 c = o.position().xy();
      byPanel[o.parent()].push_back({&o, Bounds{c - half, c + half, false}});
    });
    for (const auto& [panel, buttons] : byPanel)
      for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j)
          EXPECT_FALSE(overlap(buttons[i].second, buttons[j].second))
              << scene << ": " << buttons[i].first->path() << " and " << buttons[j].first->path() << " overlap";
  }
}

// A carried tool answers where the child aims it: with its working part's picture over the
// step's target (the shovel's blade, the can's spout, the spoon's bowl) the tool starts its
// work; with that picture beside the target it does not. On every screen shape.
struct ToolCase {
  const char* name;
  const char* scene;
  const char* tool;
  const char* part;  ///< the working part's picture, a child of the tool
  /// Brings the station to the tool's step; the target.
  std::function<GameObject*(test::Harness&)> ready;
  Vec2 beside;  ///< from the target's middle to a spot beside it
};

PlantingPotato* farm(test::Harness& h) { return h.script<PlantingPotato>("Main Camera"); }
FryChipsAndAddFlavour* fryer(test::Harness& h) { return h.script<FryChipsAndAddFlavour>("Main Camera"); }

const ToolCase kTools[] = {
    {"shovel",
     "3. FarmingPotatoes",
     "showel",
     "showel/Blade",
     [](test::Harness& h) { return farm(h)->trenchSoil.front(); },
     {1.3f, 0}},
    {"water can",
     "3. FarmingPotatoes",
     "waterCan",
     "waterCan/WaterPS",
     [](test::Harness& h) {
       farm(h)->phase = PlantingPotato::Phase::Watering;
       return farm(h)->trenchSoil.front();
     },
     {2.2f, 0}},
    {"spoon",
     "9. Frying Scene",
     "spoon",
     "spoon/Scoop",
     [](test::Harness& h) -> GameObject* {
       if (!h.runUntil([&] { return !fryer(h)->stop; }, 30)) return nullptr;
       return fryer(h)->fryer.oil;
     },
     {3.2f, 0}},
};

class ToolReach : public ::testing::TestWithParam<Vec2> {};

// What is put on the aim: the working part's picture, or the finger that holds the tool
// (a child aims with either), or the part's picture beside the target.
enum class Aim { Part, Finger, Beside };

TEST_P(ToolReach, TheWorkingPartOrTheFingerOverTheTargetCountsAndBesideItDoesNot) {
  for (const ToolCase& c : kTools)
    for (Aim how : {Aim::Part, Aim::Finger, Aim::Beside}) {
      const bool over = how != Aim::Beside;
      SCOPED_TRACE(std::string(c.name) + (how == Aim::Part     ? ", its part over the target"
                                          : how == Aim::Finger ? ", the finger over the target"
                                                               : ", beside it"));
      test::resetFlowStatics();
      test::Harness h;
      h.setScreen(GetParam());
      engine::Prefs::setInt("IsWeRated", 1);  // no rate-us prompt over the fryer
      ASSERT_TRUE(h.load(c.scene)) << h.error();
      h.step();
      GameObject* target = c.ready(h);
      ASSERT_NE(target, nullptr);
      h.step();
      GameObject& tool = h.get(c.tool);
      // At work, the station has taken the tool out of the hand.
      auto* level = h.script<LevelScript>("Main Camera");
      auto working = [&] { return level->selectedItem != &tool; };
      const Vec2 aim = target->boxCollider()->bounds().center() + (over ? Vec2{0, 0} : c.beside);
      // Taken as a child takes it and carried in small steps: aside, along the bottom of the
      // screen and up from below the aim (a working part below the finger meets the target
      // last); the drop is tested on every move, so the finger steers at the end until what
      // is aimed is on the aim.
      Vec2 finger = tool.collider()->bounds().center();
      h.press(finger);
      ASSERT_FALSE(working()) << "not taken";
      const Vec2 aside{finger.x + 3.5f, finger.y}, low{aside.x, -3.3f}, below{aim.x, -3.3f};
      for (Vec2 to : {aside, low, below}) {
        for (int k = 1; k <= 10 && !working(); ++k) h.moveTo(finger + (to - finger) * (float(k) / 10));
        finger = to;
      }
      for (int i = 0; i < 40 && !working(); ++i) {
        Vec2 off = aim - (how == Aim::Finger ? finger : h.get(c.part).position().xy());
        if (off.length() < 0.02f) break;
        finger = finger + off * (i < 30 ? 0.15f : 1.0f);
        h.moveTo(finger);
      }
      const Vec2 partAt = h.get(c.part).position().xy();
      const bool worked = working();
      h.release();
      EXPECT_EQ(worked, over) << "the part's picture at (" << partAt.x << ", " << partAt.y << "), the target "
                              << show(target->boxCollider()->bounds());
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ToolReach, ::testing::Values(Vec2{1280, 800}, Vec2{1024, 768}, Vec2{2400, 1080}),
                         [](const auto& shape) {
                           return std::to_string(int(shape.param.x)) + "x" + std::to_string(int(shape.param.y));
                         });

}  // namespace
