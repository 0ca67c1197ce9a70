#include <gtest/gtest.h>

#include <utility>

#include "engine/script_api.h"
#include "game/ads/mob_ads_network.h"
#include "game/flow/game_manager.h"
#include "game/flow/re_spawn_potatoes.h"
#include "game/stations/claw/mini_game_script.h"
#include "tests/game/flow_statics.h"
#include "tests/harness/harness.h"

namespace {

constexpr const char* kScene = "5. MiniGame";

class Claw : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetFlowStatics();
    ASSERT_TRUE(h.load(kScene)) << h.error();
    h.step();
    s = h.script<MiniGameScript>("Main Camera");
    ASSERT_NE(s, nullptr);
  }
  ReSpawnPotatoes* recycler() { return h.script<ReSpawnPotatoes>("reSpawnPotatos"); }
  bool usable(const std::string& b) { return h.get("Controls/" + b).button()->interactable; }
  std::string counter() { return h.get("Counter/Number").uiText()->text; }
  void powerOn() {
    h.run(5.0f);
    ASSERT_TRUE(h.click("Controls/PowerButton"));
  }
  // Puts a potato on the belt just so far upstream that the belt brings it between the
  // jaws by the time they have opened (1 s), where the catch test looks.
  void underJaws(const std::string& potato, float dx = 0) {
    engine::Vec2 at = h.get("Gantry/Claw/ClawArea").position().xy();
    float belt = h.get("BeltRight").collider()->conveyorSpeed;
    auto& p = h.get("Potatoes/" + potato);
    p.setPosition({at.x - belt * 1.0f + dx, -0.7f, 0});
    p.body()->setVelocity({belt, 0});
  }
  // Everything else far upstream, spread out along the belt.
  void clearJaws() {
    float x = -12;
    for (auto* p : s->potatoes) p->setPosition({x -= 1.0f, -0.7f, 0});
  }
  test::Harness h;
  MiniGameScript* s = nullptr;
};

TEST_F(Claw, IntroThenPowerWorksOnce) {
  EXPECT_TRUE(h.get("DialogueBox").activeOwn());
  EXPECT_EQ(counter(), "3");
  EXPECT_TRUE(h.get("Hints/Hint1").activeOwn());
  EXPECT_FALSE(usable("PowerButton"));
  EXPECT_FALSE(usable("ClawButton"));
  EXPECT_TRUE(GameManager::showAds);
  EXPECT_FALSE(GameManager::isBannerHide);  // the claw machine leaves the banner alone
  ASSERT_TRUE(h.click("Controls/ClawButton"));
  float x0 = h.get("Potatoes/Potato2").position().x, line0 = h.get("Lines/Line7").position().x;
  h.run(4.8f);
  EXPECT_FALSE(h.get("BeltLeft").collider()->conveyor);
  EXPECT_NEAR(h.get("Potatoes/Potato2").position().x, x0, 0.01f) << "the belts stand still until power";
  EXPECT_TRUE(h.get("DialogueBox").activeOwn());
  EXPECT_FALSE(usable("PowerButton"));
  EXPECT_EQ(s->phase, MiniGameScript::Phase::Welcome);
  h.run(0.3f);
  EXPECT_FALSE(h.get("DialogueBox").activeOwn());
  EXPECT_TRUE(usable("PowerButton"));
  EXPECT_EQ(s->phase, MiniGameScript::Phase::SwitchOn);

  ASSERT_TRUE(h.click("Controls/PowerButton"));
  EXPECT_FALSE(usable("PowerButton"));
  EXPECT_EQ(s->phase, MiniGameScript::Phase::Catching);
  EXPECT_TRUE(usable("ClawButton"));
  EXPECT_FALSE(h.get("Hints/Hint1").activeOwn());
  EXPECT_TRUE(h.get("Hints/Hint2").activeOwn());
  EXPECT_EQ(h.get("Controls/Lamp").sprite()->art, "claw/lamp-on");
  EXPECT_TRUE(h.get("Controls/Fan").animator()->enabled);
  EXPECT_TRUE(h.get("BeltRight/Wheel1").animator()->enabled);
  EXPECT_TRUE(h.get("BeltLeft").collider()->conveyor);
  EXPECT_TRUE(h.get("BeltRight").audio()->isPlaying());
  EXPECT_TRUE(h.get("Gantry").audio()->isPlaying());
  EXPECT_EQ(s->indicators.size(), 1u);
  h.run(1.0f);
  EXPECT_NEAR(h.get("Potatoes/Potato2").position().x - x0, 0.8f, 0.1f) << "the belts carry the potatoes";
  EXPECT_NEAR(h.get("Lines/Line7").position().x - line0, 0.8f, 0.1f) << "and the belt lines";
}

// What one press of the claw button does with what lies between the jaws.
TEST_F(Claw, CatchOutcomes) {
  struct Case {
    const char* name;
    std::vector<std::string> between;  // in list order of the scene
    bool rotten;                       // a rotten potato is taken
    float usableAfter;                 // seconds until the claw button works again
  };
  const std::vector<Case> cases = {
      {"miss", {}, false, 2.0f},
      {"good", {"Potato0"}, false, 1.0f},
      {"rotten", {"Potato1"}, true, 7.0f},
      {"good before rotten", {"Potato0", "Potato1"}, false, 1.0f},
      {"rotten before good", {"Potato1", "Potato2"}, true, 7.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    powerOn();
    clearJaws();
    // Side by side, both within the jaws.
    float dx = -0.3f;
    for (auto& p : c.between) underJaws(p, std::exchange(dx, dx + 0.63f));
    int claws = h.mixer().countOf("claw/claw"), bins = h.mixer().countOf("claw/dustbin");
    ASSERT_TRUE(h.click("Controls/ClawButton"));
    EXPECT_FALSE(usable("ClawButton"));
    EXPECT_FALSE(h.get("Hints/Hint2").activeOwn());
    h.run(c.usableAfter - 0.1f);
    EXPECT_FALSE(usable("ClawButton"));
    h.run(0.2f);
    EXPECT_TRUE(usable("ClawButton"));
    EXPECT_TRUE(h.get("Hints/Hint2").activeOwn());
    EXPECT_FALSE(h.get("Gantry/Claw/ClawArea").boxCollider()->enabled);
    EXPECT_EQ(s->potatoes.size(), c.rotten ? 9u : 10u);
    EXPECT_EQ(recycler()->potatoes.size(), c.rotten ? 9u : 10u);
    EXPECT_EQ(counter(), c.rotten ? "2" : "3");
    // Open, then close with a sound on a miss; a good potato is let go silently.
    int expected = c.rotten ? 4 : c.between.empty() ? 2 : 1;
    EXPECT_EQ(h.mixer().countOf("claw/claw") - claws, expected);
    if (c.rotten) {
      auto& p = h.get("Gantry/Claw/ClawArea/Potato1");
      EXPECT_EQ(p.parent()->name(), "ClawArea");
      // Never recycled again: touching the stopper leaves it where it is.
      engine::Vec3 before = p.position();
      h.world().deliverContact(h.get("reSpawnPotatos"), p);
      EXPECT_EQ(p.position().x, before.x);
      EXPECT_EQ(p.body(), nullptr);
      EXPECT_FALSE(p.boxCollider()->enabled);
      EXPECT_EQ(p.sprite()->order, 16);
      EXPECT_EQ(h.mixer().countOf("claw/dustbin") - bins, 1);
      engine::Vec3 bin = h.get("Dustbin").position();
      EXPECT_NEAR(p.position().x, bin.x, 1e-3);
      EXPECT_NEAR(p.position().y, bin.y - MiniGameScript::kLift, 1e-3);  // the claw came down with it
    }
  }
}

TEST_F(Claw, EmptyRowIsAMiss) {
  powerOn();
  s->potatoes.clear();
  ASSERT_TRUE(h.click("Controls/ClawButton"));
  h.run(2.1f);
  EXPECT_TRUE(usable("ClawButton"));
  EXPECT_TRUE(h.get("Hints/Hint2").activeOwn());
}

TEST_F(Claw, ThreeRottenCatchesRunTheMachineDown) {
  powerOn();
  for (const char* rotten : {"Potato1", "Potato4", "Potato6"}) {
    clearJaws();
    underJaws(rotten);
    ASSERT_TRUE(h.click("Controls/ClawButton"));
    ASSERT_TRUE(h.runUntil([&] { return usable("ClawButton") || s->binned == 3; }, 8.0f));
  }
  EXPECT_EQ(counter(), "0");
  EXPECT_EQ(s->binned, 3);
  EXPECT_EQ(s->phase, MiniGameScript::Phase::WindingDown);
  EXPECT_FALSE(usable("ClawButton"));
  EXPECT_FALSE(h.get("Hints/Hint2").activeOwn());
  EXPECT_EQ(recycler(), nullptr);
  // No longer recycled, a potato at the far end rides off the belt.
  auto& last = *s->potatoes.front();
  last.setPosition({6.3f, -0.7f, 0});
  ASSERT_TRUE(h.click("Controls/ClawButton"));
  h.run(9.9f);
  EXPECT_LT(last.position().y, -3.0f);
  EXPECT_EQ(h.get("Controls/Lamp").sprite()->art, "claw/lamp-on");
  h.run(0.2f);
  EXPECT_EQ(h.get("Controls/Lamp").sprite()->art, "claw/lamp-off");
  EXPECT_FALSE(h.get("Controls/Gear").animator()->enabled);
  EXPECT_FALSE(h.get("BeltRight").audio()->isPlaying());
  EXPECT_FALSE(h.get("BeltRight/Wheel0").animator()->enabled);
  EXPECT_EQ(h.get("Lines/Line0").body(), nullptr);
  EXPECT_TRUE(h.get("BeltRight").collider()->conveyor);  // leftovers still ride off the end
  EXPECT_EQ(h.mixer().countOf("common/fanfare"), 1);
  EXPECT_FALSE(h.get("NextButton").activeOwn());
  h.run(1.0f);
  EXPECT_TRUE(h.get("NextButton").activeOwn());
}

}  // namespace
