#include <gtest/gtest.h>

#include <cmath>

#include "engine/script_api.h"
#include "game/ads/mob_ads_network.h"
#include "game/audio/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/stations/peeling/dustbin_script.h"
#include "game/stations/peeling/peeling_potatoes_script.h"
#include "tests/game/flow_statics.h"
#include "tests/harness/harness.h"

using engine::GameObject;
using engine::Vec2;

namespace {
constexpr int kSkinPieces = 4;

class PeelingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetFlowStatics();
    ASSERT_TRUE(h.load("6. PeelingPotatoesScene")) << h.error();
    h.step();
    station = h.script<PeelingPotatoesScript>("Main Camera");
    ASSERT_NE(station, nullptr);
  }

  GameObject& peeler() { return h.get("peeler"); }
  GameObject& stand(int i) { return h.get("Stand" + std::to_string(i)); }
  GameObject& potato(int i) { return h.get("Stand" + std::to_string(i) + "/Potato"); }
  bool loopPlaying(const std::string& clip) {
    auto* loop = h.get("SoundManager/Loop").audio();
    return loop->isPlaying() && loop->clip.path == clip;
  }

  void arrive() {
    ASSERT_TRUE(h.runUntil([&] { return station->peelerReady(); }, 5.0f)) << "no stand arrived";
  }
  // Carries the peeler onto the potato and waits until it sits under the first piece.
  void peelerOnto(int i) {
    h.drag(peeler().position().xy(), potato(i).position().xy() + Vec2{0, -0.6f}, 20);
    ASSERT_TRUE(h.runUntil([&] { return station->strokes() && station->peelerReady(); }, 1.0f));
  }
  // One pull from where the peeler sits down to `toY`, in `frames` frames, and let go.
  void pull(float toY, int frames = 6) {
    Vec2 at = peeler().position().xy();
    h.press(at);
    for (int f = 1; f <= frames; ++f) h.moveTo({at.x, at.y + (toY - at.y) * float(f) / float(frames)});
    h.release();
  }
  // Carries an item towards `to` until it lands (and hides), then lets go.
  void carryIn(GameObject& item, Vec2 to) {
    Vec2 from = item.position().xy();
    h.press(from);
    for (int f = 1; f <= 15 && item.activeOwn(); ++f) h.moveTo(from + (to - from) * (float(f) / 15.0f));
    h.release();
  }
  void fullStroke() { pull(station->minY - 0.5f); }
  void waitPeelerReady() {
    ASSERT_TRUE(h.runUntil([&] { return station->peelerReady(); }, 1.5f));
  }

  test::Harness h;
  PeelingPotatoesScript* station = nullptr;
};

TEST_F(PeelingTest, ThreePotatoesToTheNextButton) {
  EXPECT_TRUE(GameManager::showAds);
  EXPECT_TRUE(GameManager::isBannerHide);
  for (int p = 0; p < 3; ++p) {
    arrive();
    EXPECT_FLOAT_EQ(h.get("Belt").collider()->conveyorSpeed, 0.0f);
    EXPECT_TRUE(stand(p).body()->frozenAll());
    EXPECT_FALSE(h.get("Wheel0").animator()->enabled);
    EXPECT_FALSE(stand(p).animator()->enabled) << "a stand idles only once it is the thing to carry";
    peelerOnto(p);
    GameObject& pot = potato(p);
    for (int k = 0; k < kSkinPieces; ++k) {
      GameObject* piece = pot.child(0);
      ASSERT_NE(piece, nullptr);
      float pieceY = piece->position().y;
      EXPECT_NEAR(peeler().position().y, pieceY - 0.8f, 1e-3) << "the peeler waits just below the piece";
      EXPECT_EQ(piece->sprite()->order, 13);
      fullStroke();
      // The piece comes off and falls away on its own body, into the dustbin.
      EXPECT_EQ(piece->parent(), nullptr);
      ASSERT_NE(piece->body(), nullptr);
      h.run(0.3f);
      EXPECT_GT(std::abs(std::remainder(piece->rotation(), 360.0f)), 20.0f) << "a peel curls as it falls";
      h.run(0.9f);
      EXPECT_LT(piece->position().y, pieceY - 2.0f);
      EXPECT_EQ(h.mixer().countOf("peeling/skin-land"), p * kSkinPieces + k + 1);
    }
    // Back at rest, peeled: the potato goes into the basket, the stand into the dustbin.
    ASSERT_TRUE(h.runUntil([&] { return station->potatoReady(); }, 1.5f));
    EXPECT_EQ(station->skinIndex(), 0);
    EXPECT_EQ(stand(p).body(), nullptr);
    EXPECT_EQ(h.mixer().countOf("common/complete"), 2 * p + 1);
    carryIn(pot, h.get("Basket").position().xy());
    EXPECT_FALSE(pot.activeOwn());
    EXPECT_TRUE(h.get("Basket/Peeled" + std::to_string(p)).activeOwn());
    ASSERT_TRUE(station->standReady());
    EXPECT_TRUE(stand(p).animator()->enabled);
    carryIn(stand(p), h.get("Dustbin").position().xy());
    EXPECT_FALSE(stand(p).activeOwn());
    EXPECT_EQ(h.mixer().countOf("peeling/dustbin"), p + 1);
    if (p < 2) {
      // The belt restarts at speed 3 and presses wait for the next stand.
      EXPECT_FLOAT_EQ(h.get("Belt").collider()->conveyorSpeed, 3.0f);
      EXPECT_TRUE(loopPlaying("peeling/conveyer"));
      EXPECT_TRUE(h.get("Wheel0").animator()->enabled);
      EXPECT_FALSE(stand(p + 1).body()->frozenAll());
      EXPECT_TRUE(stand(p + 1).body()->freezeRotation) << "stands ride upright as the scene made them";
      EXPECT_FALSE(station->peelerReady());
    }
  }
  // 1 s of halt, the cheer, 1 s more to the button (the release took one frame).
  h.run(1.9f);
  EXPECT_FALSE(h.get("NextButton").activeOwn());
  EXPECT_EQ(h.mixer().countOf("common/fanfare"), 1);
  h.run(0.15f);
  EXPECT_TRUE(h.get("NextButton").activeOwn());
  ASSERT_TRUE(h.click("NextButton"));
  EXPECT_TRUE(h.runUntilScene("LoadingScene", 3.0f));
}

TEST_F(PeelingTest, StrokeReleasedEarlyPeelsNothing) {
  arrive();
  peelerOnto(0);
  Vec2 start = peeler().position().xy();
  GameObject* piece = potato(0).child(0);
  pull(start.y - 0.4f);
  h.run(0.7f);  // a miss glides home first
  EXPECT_EQ(peeler().position().xy(), start);
  EXPECT_EQ(piece->parent(), &potato(0));
  EXPECT_EQ(station->skinIndex(), 0);
  EXPECT_FALSE(DustbinScript::potatoPeeled);
  // Strokes move the peeler only up and down, inside minY..maxY.
  h.press(start);
  h.moveTo({start.x + 2.0f, station->maxY + 3.0f});
  EXPECT_FLOAT_EQ(peeler().position().x, start.x);
  EXPECT_FLOAT_EQ(peeler().position().y, station->maxY);
  EXPECT_EQ(peeler().sprite()->layer, SortingLayer::DefaultLayer);
}

TEST_F(PeelingTest, HoldingStillStopsThePeelingSound) {
  arrive();
  peelerOnto(0);
  Vec2 at = peeler().position().xy();
  h.press(at);
  h.moveTo({at.x, at.y - 0.2f});
  EXPECT_TRUE(loopPlaying("peeling/peeling"));
  h.step(3);
  EXPECT_FALSE(loopPlaying("peeling/peeling"));
  h.moveTo({at.x, at.y - 0.4f});
  EXPECT_TRUE(loopPlaying("peeling/peeling"));
  EXPECT_EQ(h.mixer().countOf("peeling/peeling"), 2);
}

TEST_F(PeelingTest, TwoPeelsBeforeTheFirstLandsSoundOnce) {
  arrive();
  peelerOnto(0);
  fullStroke();
  waitPeelerReady();
  pull(station->minY, 2);
  EXPECT_EQ(h.mixer().countOf("peeling/skin-land"), 0) << "the first piece is still falling";
  h.run(2.0f);
  EXPECT_EQ(h.mixer().countOf("peeling/skin-land"), 1);
}

TEST_F(PeelingTest, PeelerCannotBeTakenWhileItGlides) {
  arrive();
  peelerOnto(0);
  for (int k = 0; k < kSkinPieces; ++k) {
    fullStroke();
    // Gliding to the next piece, or back to rest after the last one: no press takes it.
    h.step(5);
    h.press(peeler().position().xy());
    EXPECT_EQ(station->selectedItem, nullptr) << "stroke " << k + 1;
    h.moveTo(peeler().position().xy() + Vec2{0, -0.5f});
    h.release();
    if (k + 1 < kSkinPieces) waitPeelerReady();
  }
  ASSERT_TRUE(h.runUntil([&] { return station->potatoReady(); }, 1.5f));
  EXPECT_NEAR(distance(peeler().position(), engine::Vec3{3.6f, -2.1f, 0}), 0.0f, 1e-3);
  // At rest after the potato, the peeler is no longer the tool to take.
  h.press(peeler().position().xy());
  EXPECT_EQ(station->selectedItem, nullptr);
}

}  // namespace
