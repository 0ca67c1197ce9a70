#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/script_api.h"
#include "game/ads/mob_ads_network.h"
#include "game/flow/game_manager.h"
#include "game/menus/select_chips.h"
#include "game/stations/cutting/cutting_script.h"
#include "game/stations/cutting/handle_rotation.h"
#include "tests/game/flow_statics.h"
#include "tests/harness/harness.h"

using engine::GameObject;
using engine::Vec2;

namespace {
constexpr float kKnobRadius = 1.1f;  // the handle's collider sits this far from its pivot
constexpr int kPieces = 8;
const Vec2 kOpening{1.5f, 1.95f};

class CuttingTest : public ::testing::Test {
 protected:
  void SetUp() override { open(0); }

  void open(int chipsStyle) {
    test::resetFlowStatics();
    SelectChips::choice = chipsStyle;
    ASSERT_TRUE(h.load("8. Cutting Scene")) << h.error();
    h.step();
    station = h.script<CuttingScript>("Main Camera");
    ASSERT_NE(station, nullptr);
  }

  GameObject& handle() { return h.get("Handle"); }
  handleRotation* crank() { return handle().script<handleRotation>(); }
  Vec2 pivot() { return handle().position().xy(); }
  Vec2 onCircle(float degrees) {
    float a = engine::degToRad(degrees);
    return pivot() + Vec2{std::cos(a), std::sin(a)} * kKnobRadius;
  }

  // Carries a potato onto the opening and waits out its three tweens into the machine.
  void feed(const std::string& potato) {
    h.drag(h.get(potato).position().xy(), kOpening, 20);
    ASSERT_TRUE(h.runUntil([&] { return station->cutting(); }, 3.5f)) << potato << " never entered the machine";
    h.step();  // the crank attached in that frame starts taking presses from the next one
  }

  // Grabs the knob where it is, turns `frames` frames of `step` degrees each, lets go.
  void turn(int frames, float step = 3.0f) {
    angle = handle().rotation();
    h.press(onCircle(angle));
    for (int i = 0; i < frames; ++i) {
      angle += step;
      h.moveTo(onCircle(angle));
    }
    h.release();
  }

  int shownChips() {
    int n = 0;
    for (GameObject* c : station->slicesR) n += c->activeOwn();
    return n;
  }

  test::Harness h;
  CuttingScript* station = nullptr;
  float angle = 0;
};

TEST_F(CuttingTest, ThreePotatoesToTheNextButtonWithTheHaltTimeline) {
  // The conveyor hums from the scene's start, on its own voice, until the halt.
  const int belt = h.get("ConveyerSound").audio()->sourceId();
  auto beltHums = [&] { return h.mixer().voicePlaying(belt); };
  EXPECT_TRUE(beltHums());
  EXPECT_EQ(h.mixer().countOf("cutting/conveyer"), 1);
  for (int p = 0; p < 3; ++p) {
    const std::string potato = "Potato" + std::to_string(p);
    feed(potato);
    GameObject& inside = h.get("Machine/Inside" + std::to_string(p));
    EXPECT_TRUE(inside.activeOwn());
    EXPECT_TRUE(h.get("Hints/AtCrank").activeOwn());
    ASSERT_NE(crank(), nullptr) << "the crank is attached once the potato is in";
    EXPECT_EQ(crank()->gearSound.path, "cutting/gears");
    EXPECT_EQ(crank()->ArrowIndicator, &h.get("Hints/TurnArrow"));

    // Each twentieth counted frame brings one piece; the last entry always comes last.
    for (int piece = 1; piece <= kPieces; ++piece) {
      turn(20);
      EXPECT_EQ(shownChips(), piece) << potato;
      EXPECT_EQ(h.get("Chips/Chip7").activeOwn(), piece == kPieces) << potato << " piece " << piece;
      EXPECT_NEAR(inside.localScale().y, 1.0f - 0.05f * piece, 1e-4);
      EXPECT_EQ(h.mixer().countOf("cutting/chop"), p * kPieces + piece) << "every piece answers with a chop";
    }
    EXPECT_TRUE(h.get("Hints/TurnArrow").activeOwn()) << "the crank is still the step";
    turn(20);  // one more step clears the machine
    h.step();
    EXPECT_FALSE(h.get("Hints/TurnArrow").activeOwn());
    EXPECT_FALSE(inside.activeOwn());
    EXPECT_EQ(h.mixer().countOf("cutting/chop"), (p + 1) * kPieces) << "the emptied machine cuts nothing";
    EXPECT_EQ(crank(), nullptr) << "the crank comes off with the used-up potato";
    EXPECT_FLOAT_EQ(handle().rotation(), 0.0f);
    EXPECT_EQ(handleRotation::count, 0);
  }
  EXPECT_TRUE(h.logged("Finished"));

  // The conveyor runs on for 4 s, stops, the station cheers, and 1 s later the button shows.
  GameObject& right = h.get("RIGHT");
  h.run(3.9f);
  EXPECT_FLOAT_EQ(right.collider()->conveyorSpeed, 1.2f);
  EXPECT_TRUE(beltHums()) << "the gears' loop never cut the belt's own sound";
  auto beltStopped = [&] {
    return std::any_of(h.mixer().stopped.begin(), h.mixer().stopped.end(), [&](auto& s) { return s.source == belt; });
  };
  EXPECT_FALSE(beltStopped());
  h.run(0.2f);
  EXPECT_FLOAT_EQ(right.collider()->conveyorSpeed, 0.0f);
  EXPECT_FALSE(beltHums());
  EXPECT_TRUE(beltStopped());
  EXPECT_EQ(h.mixer().countOf("cutting/conveyer"), 1) << "one start, no restart";
  EXPECT_FALSE(h.get("Wheel0").animator()->enabled);
  EXPECT_EQ(h.mixer().countOf("common/fanfare"), 1);
  EXPECT_FALSE(h.get("NextButton").activeOwn());
  h.run(0.95f);
  EXPECT_TRUE(h.get("NextButton").activeOwn());
  EXPECT_TRUE(GameManager::showAds);
  EXPECT_TRUE(GameManager::isBannerHide);

  ASSERT_TRUE(h.click("NextButton"));
  EXPECT_TRUE(h.runUntilScene("LoadingScene", 3.0f));
}

TEST_F(CuttingTest, CarryingAPotato) {
  GameObject& potato = h.get("Potato1");
  const Vec2 start = potato.position().xy();
  // A release short of the opening puts it back on the release layer, idling again.
  h.press(start);
  EXPECT_EQ(potato.sprite()->layer, SortingLayer::DragLayer);
  EXPECT_FALSE(h.get("Potato0").animator()->enabled);
  EXPECT_TRUE(h.get("Hints/AtOpening").activeOwn());
  h.moveTo({0.0f, 0.0f});
  h.release();
  h.run(0.7f);  // a miss glides home first
  EXPECT_EQ(potato.position().xy(), start);
  EXPECT_EQ(potato.sprite()->layer, SortingLayer::DefaultLayer);
  EXPECT_TRUE(h.get("Potato0").animator()->enabled);
  EXPECT_FALSE(h.get("Hints/AtOpening").activeOwn());

  // It is taken at the opening while still held; presses during its slide do nothing.
  h.press(start);
  h.moveTo({0.5f, 1.0f});
  h.moveTo(kOpening);
  EXPECT_EQ(station->selectedItem, nullptr);
  EXPECT_EQ(potato.sprite()->order, 8);
  h.release();
  h.tapAt(h.get("Potato0").position().xy());
  EXPECT_EQ(station->selectedItem, nullptr);
  h.run(1.5f);
  EXPECT_LT(potato.rotation(), -45.0f) << "turning a quarter clockwise over the opening";
  ASSERT_TRUE(h.runUntil([&] { return station->cutting(); }, 2.0f));
  EXPECT_FALSE(potato.activeOwn());
  EXPECT_TRUE(CuttingScript::anticlockwise);
  EXPECT_EQ(h.mixer().countOf("cutting/potato-in"), 1);
  // While one is in the machine, the others stay where they are.
  Vec2 other = h.get("Potato0").position().xy();
  h.drag(other, kOpening, 10);
  EXPECT_EQ(h.get("Potato0").position().xy(), other);
  EXPECT_TRUE(h.get("Potato0").activeOwn());
}

TEST_F(CuttingTest, CrankCountsOnlyCounterClockwiseFrames) {
  feed("Potato0");
  float rest = handle().rotation();
  // The press itself and a still frame count nothing.
  h.press(onCircle(rest));
  h.step();
  EXPECT_EQ(handleRotation::count, 0);
  EXPECT_FALSE(h.get("Hints/AtCrank").activeOwn());
  EXPECT_TRUE(h.get("Hints/TurnArrow").activeOwn());
  // Clockwise neither turns nor counts nor starts the gears.
  for (int i = 1; i <= 5; ++i) h.moveTo(onCircle(rest - 4.0f * float(i)));
  EXPECT_EQ(handleRotation::count, 0);
  EXPECT_FLOAT_EQ(handle().rotation(), rest);
  EXPECT_EQ(h.mixer().countOf("cutting/gears"), 0);
  // Counter-clockwise: every moving frame counts, however small, and the gears loop once.
  for (int i = 1; i <= 3; ++i) h.moveTo(onCircle(rest + 0.5f * float(i)));
  EXPECT_EQ(handleRotation::count, 3);
  EXPECT_NEAR(handle().rotation(), rest + 1.5f, 1e-3);
  EXPECT_EQ(h.mixer().countOf("cutting/gears"), 1);
  // More than 180 degrees clockwise wraps to a counted jump.
  h.moveTo(onCircle(rest + 1.5f - 190.0f));
  EXPECT_EQ(handleRotation::count, 4);
  EXPECT_NEAR(std::remainder(handle().rotation() - (rest + 1.5f + 170.0f), 360.0f), 0.0f, 1e-2);
  const Vec2 knobStart = onCircle(rest);
  const Vec2 hintStart = h.get("Hints/AtCrank").position().xy();
  h.release();
  EXPECT_TRUE(h.get("Hints/AtCrank").activeOwn());
  // Shown again by the knob where the crank was left, half a turn from where it began.
  const Vec2 knobNow = onCircle(handle().rotation());
  EXPECT_NEAR((h.get("Hints/AtCrank").position().xy() - knobNow - (hintStart - knobStart)).length(), 0.0f, 0.05f);
  EXPECT_TRUE(h.get("Hints/TurnArrow").activeOwn()) << "the way to turn stays while the crank is the step";
  EXPECT_FALSE(h.find("SoundManager/Loop")->audio()->isPlaying());

  // A partial count survives a new grab and carries on.
  turn(2, 2.0f);
  EXPECT_EQ(handleRotation::count, 6);
  EXPECT_EQ(shownChips(), 0);
  turn(14, 2.0f);
  EXPECT_EQ(handleRotation::count, 0);
  EXPECT_EQ(shownChips(), 1);
  // ... and a scene change.
  turn(7, 2.0f);
  EXPECT_EQ(handleRotation::count, 7);
  ASSERT_TRUE(h.load("8. Cutting Scene"));
  h.step();
  EXPECT_EQ(handleRotation::count, 7);
}

// The way to turn shows while the crank is the step; a full clockwise circle cuts
// nothing, and answers: the arrow bounces with an "other way" swoop, once per half turn.
TEST_F(CuttingTest, ACrankTurnedClockwiseAnswersTheOtherWay) {
  GameObject& arrow = h.get("Hints/TurnArrow");
  EXPECT_FALSE(arrow.activeOwn()) << "no crank to turn yet";
  feed("Potato0");
  EXPECT_TRUE(arrow.activeOwn()) << "shown before the first press";
  const float rest = handle().rotation();
  const float arrowScale = arrow.localScale().x;
  float biggest = arrowScale;
  h.press(onCircle(rest));
  for (int i = 1; i <= 72; ++i) {
    h.moveTo(onCircle(rest - 5.0f * float(i)));
    biggest = std::max(biggest, arrow.localScale().x);
  }
  EXPECT_EQ(handleRotation::count, 0);
  EXPECT_FLOAT_EQ(handle().rotation(), rest);
  EXPECT_EQ(shownChips(), 0);
  EXPECT_EQ(h.mixer().countOf("common/other-way"), 2);
  EXPECT_GT(biggest, arrowScale * 1.2f) << "the arrow answers";
  // Counter-clockwise from there turns and counts at once, and says nothing more.
  for (int i = 1; i <= 20; ++i) h.moveTo(onCircle(rest + 3.0f * float(i)));
  h.release();
  EXPECT_EQ(handleRotation::count, 0);
  EXPECT_EQ(shownChips(), 1);
  EXPECT_EQ(h.mixer().countOf("common/other-way"), 2);
  h.run(0.5f);
  EXPECT_FLOAT_EQ(arrow.localScale().x, arrowScale);
  EXPECT_TRUE(arrow.activeOwn());
}

TEST_F(CuttingTest, CrankIsDeadUntilAPotatoHasGoneIn) {
  auto& free = handle().addScript<handleRotation>();
  int moves = 0;
  auto counting = free.ActionMoveEvent.subscribe([&] { ++moves; });
  h.step();
  h.press(onCircle(0));
  for (int i = 1; i <= 6; ++i) h.moveTo(onCircle(5.0f * float(i)));
  EXPECT_EQ(moves, 6);
  EXPECT_EQ(handleRotation::count, 0);
  EXPECT_FLOAT_EQ(handle().rotation(), 0.0f);
}

// Every piece, and the opening card's picture of what the machine makes.
TEST_F(CuttingTest, ChipsStyleDressesEveryPiece) {
  struct Case {
    int choice;
    const char* art;
  } cases[] = {{0, "cutting/chip-stick"},
               {1, "cutting/chip-triangle"},
               {2, "cutting/chip-round"},
               {3, "cutting/chip-stick"}};  // an unknown style keeps the scene's look
  for (auto c : cases) {
    open(c.choice);
    for (GameObject* chip : station->slicesR) EXPECT_EQ(chip->sprite()->art, c.art) << "choice " << c.choice;
    EXPECT_EQ(h.get("PictureCard/Picture2").sprite()->art, c.art) << "the card, choice " << c.choice;
  }
}

TEST_F(CuttingTest, StationEndsWhenNoPotatoIsLeftForTheMachine) {
  station->potatoInMachine.resize(1);
  feed("Potato2");
  for (int i = 0; i <= kPieces; ++i) turn(20);
  EXPECT_TRUE(h.logged("Finished"));
  h.run(5.05f);
  EXPECT_TRUE(h.get("NextButton").activeOwn());
  // The potatoes still waiting stay waiting: no press takes them now.
  h.press(h.get("Potato0").position().xy());
  EXPECT_EQ(station->selectedItem, nullptr);
}

}  // namespace
