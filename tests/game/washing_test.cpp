#include <gtest/gtest.h>

#include "engine/script_api.h"
#include "game/ads/mob_ads_network.h"
#include "game/flow/game_manager.h"
#include "game/stations/washing/cleaning_script.h"
#include "tests/game/flow_statics.h"
#include "tests/harness/harness.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using Phase = CleaningScript::Phase;

namespace {

constexpr const char* kScene = "4. Washing Potatoes(Factory)";

class Washing : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetFlowStatics();
    ASSERT_TRUE(h.load(kScene)) << h.error();
    h.step();
    s = h.script<CleaningScript>("Main Camera");
    ASSERT_NE(s, nullptr);
  }
  bool hintShown(int n) { return h.get("Hints/Hint" + std::to_string(n)).activeOwn(); }
  bool tankFull() { return s->phase == Phase::TankValve; }
  // The shower valve's turn, the pause and the filling animation up to its closing event.
  void fillTank() {
    h.tap("Shower/walve");
    ASSERT_TRUE(h.runUntil([&] { return tankFull(); }, 5.0f));
  }
  void wash() {
    fillTank();
    h.tap("Tank/tank Walve");
    ASSERT_TRUE(h.runUntil([&] { return s->phase == Phase::Carrying; }, 17.0f));
  }
  // Lifts a tank potato over the tank wall and into the dryer, as a child would.
  void carryToDryer(const std::string& potato) {
    Vec2 from = h.get(potato).position().xy();
    h.press(from);
    Vec2 up{from.x, 0.4f};
    Vec2 dryer = h.get("Dryer").position().xy();
    for (int i = 1; i <= 10; ++i) h.moveTo(from + (up - from) * (i / 10.0f));
    for (int i = 1; i <= 30 && s->selectedItem; ++i) h.moveTo(up + (dryer - up) * (i / 30.0f));
    h.release();
  }
  // Everything up to the lever: washed, dried potatoes in, steam on.
  void readyTheLever() {
    wash();
    for (int i = 0; i < 4; ++i) carryToDryer("Tank/Potato" + std::to_string(i));
    h.tap("Dryer/walve (1)");
    ASSERT_TRUE(h.runUntil([&] { return s->phase == Phase::Lever; }, 1.5f));
  }
  test::Harness h;
  CleaningScript* s = nullptr;
};

TEST_F(Washing, SceneStartShowsTheShowerValveHintAndArmsTheInterstitial) {
  EXPECT_TRUE(hintShown(1));
  EXPECT_FALSE(hintShown(2));
  EXPECT_TRUE(GameManager::showAds);
  EXPECT_TRUE(GameManager::isBannerHide);
  EXPECT_FALSE(h.get("NextButton").activeOwn());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(h.get("Dryer/Dried" + std::to_string(i)).activeOwn());
}

TEST_F(Washing, ShowerValveTurnsOnceThenTheTankFills) {
  h.tap("Shower/walve");
  EXPECT_FALSE(hintShown(1));
  h.run(0.4f);
  h.tap("Shower/walve");  // during its turn: collider off, stop set
  h.run(0.5f);
  EXPECT_EQ(h.mixer().countOf("washing/valve"), 1);
  EXPECT_EQ(h.mixer().countOf("common/click"), 1);
  h.run(0.2f);  // the turn has ended
  EXPECT_NEAR(h.get("Shower/walve").rotation(), 360.0f, 0.5f);
  EXPECT_TRUE(h.get("Shower/Spray").particles()->isPlaying());
  EXPECT_EQ(s->indicator.size(), 4u);
  EXPECT_EQ(h.mixer().countOf("washing/pour"), 1);
  EXPECT_FALSE(h.get("Tank/Water").animator()->enabled);
  h.run(0.5f);
  EXPECT_TRUE(h.get("Tank/Water").animator()->enabled);
  h.tap("Tank/tank Walve");  // still filling: ignored
  EXPECT_EQ(h.mixer().countOf("washing/valve"), 1);

  // The filling animation's closing event, 3 s on, hands the tank over.
  h.run(2.8f);
  EXPECT_FALSE(tankFull());
  EXPECT_TRUE(s->stop);
  h.run(0.2f);
  EXPECT_TRUE(tankFull());
  EXPECT_FALSE(CleaningScript::full);
  EXPECT_NEAR(h.get("Tank/Water").localScale().y, 1.0f, 1e-3);
  EXPECT_FALSE(s->stop);
  EXPECT_EQ(s->valve.front()->name(), "tank Walve");
  EXPECT_TRUE(hintShown(2));
  EXPECT_FALSE(h.get("Shower/Spray").particles()->isPlaying());
  for (int i = 0; i < 4; ++i) EXPECT_NE(h.get("Tank/Potato" + std::to_string(i)).body(), nullptr);
}

TEST_F(Washing, WashingTakesFifteenSecondsAfterTheTurnAndEndsOnce) {
  fillTank();
  h.tap("Tank/tank Walve");
  h.run(1.05f);
  EXPECT_TRUE(h.get("Tank/Bubbles").particles()->isPlaying());
  EXPECT_TRUE(h.get("Tank/Foam").animator()->enabled);
  h.run(14.8f);
  EXPECT_EQ(s->phase, Phase::Washing);
  EXPECT_GT(h.get("Tank/Potato0/Dirt0").sprite()->tint.a, 0.0f);
  h.run(0.3f);
  EXPECT_EQ(s->phase, Phase::Carrying);
  // Eight patches fade, one end of washing.
  EXPECT_EQ(h.mixer().countOf("common/complete"), 1);
  for (auto* d : s->dirt) EXPECT_EQ(d->tint.a, 0.0f);
  EXPECT_FALSE(h.get("Tank/Foam").activeOwn());
  EXPECT_FALSE(h.get("Tank/Bubbles").particles()->isPlaying());
  EXPECT_EQ(s->valve.front()->name(), "walve (1)");
  EXPECT_EQ(s->indicator.size(), 3u);
  EXPECT_TRUE(h.get("Tank/Potato2").animator()->enabled);
}

TEST_F(Washing, CarriedPotatoFollowsWithinReachAndStaysWhereReleased) {
  wash();
  auto& p = h.get("Tank/Potato1");
  Vec2 start = p.position().xy();
  h.press(start);
  EXPECT_EQ(s->selectedItem, &p);
  EXPECT_TRUE(hintShown(3));
  EXPECT_FALSE(h.get("Tank/Potato3").animator()->enabled);
  EXPECT_EQ(p.sprite()->layer, SortingLayer::Default);
  EXPECT_EQ(h.get("Tank/Potato1/Dirt0").sprite()->layer, SortingLayer::Default);

  Vec2 a{start.x, start.y + 0.5f};
  h.moveTo(a);
  EXPECT_NEAR(p.position().x, a.x, 1e-4);
  EXPECT_NEAR(p.position().y, a.y, 1e-4);
  // Beyond 0.8 the potato is left behind, and it comes along again once the pointer is back.
  h.moveTo({a.x, a.y + 1.0f});
  EXPECT_NEAR(p.position().y, a.y, 1e-4);
  Vec2 b{a.x + 0.3f, a.y + 0.6f};
  h.moveTo(b);
  EXPECT_NEAR(p.position().x, b.x, 1e-4);
  EXPECT_NEAR(p.position().y, b.y, 1e-4);

  h.release();
  EXPECT_EQ(s->selectedItem, nullptr);
  EXPECT_FALSE(s->stop);
  EXPECT_FALSE(hintShown(3));
  EXPECT_NEAR(p.position().x, b.x, 1e-4);  // not put back
  EXPECT_EQ(h.mixer().countOf("common/try-again"), 1) << "let go short of the dryer, it still answers";
  EXPECT_EQ(p.sprite()->layer, SortingLayer::DefaultLayer);
  EXPECT_TRUE(h.get("Tank/Potato3").animator()->enabled);
}

TEST_F(Washing, CarriedPotatoNeverPassesThroughTheTankWall) {
  wash();
  auto& p = h.get("Tank/Potato3");
  Vec2 at = p.position().xy();
  h.press(at);
  // Straight towards the right wall in small steps: its body stops at the inner face.
  float wallFace = h.get("Tank").position().x + 1.38f - 0.12f;
  for (int i = 0; i < 40; ++i) h.moveTo({at.x + 0.05f * (i + 1), at.y});
  EXPECT_LT(p.boxCollider()->bounds().max.x, wallFace + 0.02f);
  EXPECT_GT(p.boxCollider()->bounds().max.x, wallFace - 0.05f);

  // Pressed into the wall (centre within 0.2 of it), it ignores the pointer until the
  // wall has pushed it clear, and then comes along again.
  Vec2 in{wallFace - 0.1f, at.y + 0.6f};  // above the other potatoes
  p.setPosition({in.x, in.y, 0});
  Vec2 target{in.x - 0.3f, in.y};
  h.moveTo(target);
  EXPECT_GT(p.position().x - target.x, 0.1f);  // only the wall pushed it
  for (int i = 0; i < 30; ++i) h.moveTo(target);
  EXPECT_NEAR(p.position().x, target.x, 1e-3);
  EXPECT_NEAR(p.position().y, target.y, 1e-3);
  h.release();
}

TEST_F(Washing, PotatoesIntoTheDryerThenSteamLeverAndNeedle) {
  wash();
  carryToDryer("Tank/Potato0");
  EXPECT_FALSE(h.get("Tank/Potato0").activeOwn());
  EXPECT_TRUE(h.get("Dryer/Dried0").activeOwn());
  EXPECT_EQ(s->potatos.size(), 3u);
  EXPECT_EQ(h.mixer().countOf("common/complete"), 2);
  // A drop ends the carry: the idle animations stay off until a later release.
  EXPECT_FALSE(h.get("Tank/Potato1").animator()->enabled);
  h.tap("Dryer/Lever");  // not yet
  EXPECT_FALSE(h.get("Dryer/Lever").sprite()->flipY);
  EXPECT_EQ(h.mixer().countOf("common/not-yet"), 1) << "an early pull answers";
  for (const char* p : {"Tank/Potato1", "Tank/Potato2", "Tank/Potato3"}) carryToDryer(p);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(h.get("Dryer/Dried" + std::to_string(i)).activeOwn());
  EXPECT_EQ(s->phase, Phase::SteamValve);
  EXPECT_TRUE(hintShown(4));
  EXPECT_EQ(s->potatoesInDryer.size(), 4u);  // listed again for the drying line

  h.tap("Dryer/walve (1)");
  h.run(0.5f);
  h.tap("Dryer/Lever");  // the steam valve is still turning
  EXPECT_FALSE(h.get("Dryer/Lever").sprite()->flipY);
  h.run(0.6f);
  EXPECT_TRUE(h.get("Dryer/Steam").particles()->isPlaying());
  EXPECT_TRUE(h.get("Dryer/walve (1)").audio()->isPlaying());
  EXPECT_TRUE(hintShown(5));
  EXPECT_EQ(s->phase, Phase::Lever);

  h.tap("Dryer/Lever");
  EXPECT_TRUE(h.get("Dryer/Lever").sprite()->flipY);
  EXPECT_FALSE(hintShown(5));
  EXPECT_TRUE(h.get("Dryer").audio()->isPlaying());
  h.tap("Dryer/Lever");  // one pull only
  EXPECT_TRUE(h.get("Dryer/Lever").sprite()->flipY);
  EXPECT_EQ(h.mixer().countOf("common/not-yet"), 2) << "only the early pulls answered";
  float needle0 = h.get("Dryer/Gauge/Needle").rotation();
  h.run(1.9f);
  EXPECT_FALSE(h.get("Conveyor").audio()->isPlaying());
  h.run(0.2f);
  EXPECT_NEAR(h.get("Dryer/Gauge/Needle").rotation(), needle0 - 280.0f, 0.5f);
  EXPECT_TRUE(h.get("Conveyor").audio()->isPlaying());
  EXPECT_TRUE(h.get("Conveyor/Wheel0").animator()->enabled);
  EXPECT_TRUE(h.get("belt").boxCollider()->enabled);
  EXPECT_TRUE(h.get("Conveyor/Line3").boxCollider()->enabled);
  // The first dried potato has left the dryer onto the conveyor.
  auto& first = h.get("Dryer/Dried0");
  EXPECT_NE(first.body(), nullptr);
  EXPECT_EQ(first.sprite()->order, 4);
  EXPECT_EQ(first.child(0)->sprite()->order, 5);
  EXPECT_EQ(s->riding, &first);
}

// The drying line: each dried potato rides the running belt into the trigger zone, loses
// its wet look there, and only then does the next one leave the dryer.
TEST_F(Washing, DryingLineSendsThePotatoesOutOneByOneThenShowsTheNextButton) {
  readyTheLever();
  h.tap("Dryer/Lever");
  ASSERT_TRUE(h.runUntil([&] { return s->riding != nullptr; }, 2.5f));
  auto& line = h.get("Conveyor/Line3");
  float line0 = line.position().x;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    auto& p = h.get("Dryer/Dried" + std::to_string(i));
    auto& wet = h.get("Dryer/Dried" + std::to_string(i) + "/Wet");
    EXPECT_NEAR(p.position().x, CleaningScript::kSendOut.x, 0.05f);
    EXPECT_NE(p.body(), nullptr);
    if (i + 1 < 4) {
      EXPECT_EQ(h.get("Dryer/Dried" + std::to_string(i + 1)).body(), nullptr) << "one at a time";
    }
    EXPECT_EQ(wet.sprite()->tint.a, 0.0f) << "dried in the dryer before it left";
    // It is the belt that brings it to the trigger zone, not a tween.
    h.run(1.0f);
    EXPECT_GT(p.position().x, CleaningScript::kSendOut.x + 0.6f);
    EXPECT_LT(p.position().y, -1.2f);
    ASSERT_TRUE(h.runUntil([&] { return s->potatoesInDryer.size() == size_t(3 - i); }, 4.0f));
    EXPECT_TRUE(p.polygonCollider()->bounds().intersects(h.get("Conveyor/TriggerBox").boxCollider()->bounds()));
    h.step();  // the next one leaves in the next frame
  }
  h.run(0.6f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(h.get("Dryer/Dried" + std::to_string(i) + "/Wet").sprite()->tint.a, 0.0f);
  // The belt lines run and go round: never off the belt.
  EXPECT_NE(line.position().x, line0);
  for (int i = 0; i < 8; ++i) {
    float x = h.get("Conveyor/Line" + std::to_string(i)).position().x;
    EXPECT_GT(x, 0.8f);
    EXPECT_LT(x, 5.7f);
  }

  // 1 s, the shut-down, 1 s, the celebration, 1 s, the next button: 3 s after the last
  // potato reached the trigger zone (0.6 s and a frame ago).
  h.run(2.3f);
  EXPECT_FALSE(h.get("NextButton").activeOwn());
  EXPECT_EQ(h.mixer().countOf("common/fanfare"), 1);
  EXPECT_FALSE(h.get("Conveyor").audio()->isPlaying());
  EXPECT_FALSE(h.get("Dryer").audio()->isPlaying());
  EXPECT_FALSE(h.get("Dryer/walve (1)").audio()->isPlaying());
  EXPECT_FALSE(h.get("Dryer/Steam").particles()->isPlaying());
  EXPECT_FALSE(h.get("Conveyor/Wheel0").animator()->enabled);
  EXPECT_EQ(line.body(), nullptr);
  h.run(0.15f);
  EXPECT_TRUE(h.get("NextButton").activeOwn());
}

}  // namespace

TEST_F(Washing, ASlantingDragLiftsThePotatoOverTheWallIntoTheDryer) {
  wash();
  for (const char* name : {"Tank/Potato3", "Tank/Potato0"}) {
    SCOPED_TRACE(name);
    GameObject& p = h.get(name);
    // One straight line from the potato to the dryer, as a child drags.
    h.drag(p.position().xy(), h.get("Dryer").position().xy(), 40);
    EXPECT_FALSE(p.activeOwn()) << "it went into the dryer";
  }
}

TEST_F(Washing, APotatoLetGoOutOfPlayComesBackToTheTank) {
  wash();
  GameObject& p = h.get("Tank/Potato3");
  const Vec3 home = p.position();
  // Carried out of the tank and let go beside it, over the drying line, and off the view.
  for (Vec2 at : {Vec2{-4.9f, 0.6f}, Vec2{1.0f, -2.2f}, Vec2{5.3f, 3.5f}}) {
    SCOPED_TRACE(testing::Message() << "let go at " << at.x << ", " << at.y);
    h.press(p.position().xy());
    p.setPosition({at.x, at.y, 0});  // wherever the finger took it
    h.moveTo(at);
    h.release();
    h.run(4.0f);
    EXPECT_LT(distance(p.position(), home), 0.6f) << "at " << p.position().x << ", " << p.position().y;
  }
  // And it can still be carried to the dryer.
  h.drag(p.position().xy(), h.get("Dryer").position().xy(), 40);
  EXPECT_FALSE(p.activeOwn());
}
