/*
 * Plays the frying station through its real scene with simulated presses, moves and clicks, and
 * checks what a player would see and hear. The helpers follow the order of play: open a style,
 * wait for the frying, dip the spoon, scoop four chips, pour them, and after three rounds ride the
 * belt to the flavouring. Most of them end by waiting for the state the next one needs, so they
 * can't be reordered freely. The tests share the script and spoon pointers that open fills in, and
 * read the fryer's and belt's phases directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/script_api.h"
#include "game/ads/mob_ads_network.h"
#include "game/ads/rate_us_script.h"
#include "game/flow/game_manager.h"
#include "game/flow/idle_hint.h"
#include "game/flow/loading_scene.h"
#include "game/menus/select_chips.h"
#include "game/stations/frying/fry_chips_and_add_flavour.h"
#include "tests/game/flow_statics.h"
#include "tests/harness/harness.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// This table and the three after it are indexed by the chips style, 0 to 2, so their entries must
// stay in the same order: stick, tortilla, round.
const char* kRaw[] = {"frying/raw-stick", "frying/raw-tortilla", "frying/raw-round"};
const char* kFried[] = {"frying/fried-stick", "frying/fried-tortilla", "frying/fried-round"};
const char* kCoating[] = {"frying/coating-stick", "frying/coating-tortilla", "frying/coating-round"};
const char* kPour[] = {"PourSticks", "PourTortilla", "PourRound"};
const char* kSpoonPour[] = {"SpoonPourSticks", "SpoonPourTortilla", "SpoonPourRound"};
// The flavour buttons and the sprinkles below share one index, the value expected in
// flavourChoice: 0 salted, 1 cheese, 2 chilli.
const char* kFlavourButton[] = {"FlavourSalted", "FlavourCheese", "FlavourChilli"};
const char* kSprinkle[] = {"SprinkleSalted", "SprinkleCheese", "SprinkleChilli"};
// Where the spoon waits between spoonfuls. It arrives here when the frying is done and returns
// here after a pour or a missed drop.
constexpr Vec2 kRest{-0.6f, -0.22f};
// The spoon's idle wiggle holds its lean while the spoon is busy: turns are checked to it.
constexpr float kWiggle = 6.5f;

// One fresh run of the frying scene with a chips style chosen earlier.
class FryingTest : public ::testing::Test {
 protected:
  // The order matters: the statics are reset first, then the style is chosen, then the scene loads
  // and takes its art from that choice. The pointers are fetched last, because they belong to the
  // loaded scene.
  void open(int style) {
    test::resetFlowStatics();
    SelectChips::choice = style;
    // A player who has rated already: the scene's rate-us prompt stays away (tests/game/rate_us_test.cpp).
    engine::Prefs::setInt("IsWeRated", 1);
    ASSERT_TRUE(h.load("9. Frying Scene")) << h.error();
    fry = h.script<FryChipsAndAddFlavour>("Main Camera");
    ASSERT_NE(fry, nullptr);
    spoon = &h.get("spoon");
  }
  bool inFryer(Fryer::Phase p) const { return fry->fryer.phase() == p; }
  bool onBelt(FlavouringBelt::Phase p) const { return fry->belt.phase() == p; }
  double now() const { return engine::Time::time(); }
  float alpha(const std::string& path) { return h.get(path).sprite()->tint.a; }
  bool playing(const std::string& path) { return h.get(path).particles()->isPlaying(); }
  // A burst is over in a moment; its sparks stay a little longer.
  bool sparkling(const std::string& path) { return h.get(path).particles()->isAlive(); }
  bool live(const std::string& path) { return h.get(path).button()->interactable; }
  // The spoon can be taken only when the script no longer blocks input and no tween is moving it.
  // Testing stop alone could let a press land while the spoon is still gliding.
  bool spoonReady() { return !fry->stop && !h.engine().world().tweens().isTweening(*spoon); }

  // Frying is over and the spoon waits at its place.
  void fryUntilSpoonReady() {
    // Frying takes about 22.2 s: 1 s to the first chip, 2.2 s for the other eleven, 1 s of pause,
    // 12 s of frying, 5 s of turning golden and 1 s for the spoon to arrive. The limit of 30 s
    // leaves room beyond that.
    ASSERT_TRUE(h.runUntil([&] { return spoonReady(); }, 30)) << "spoon never came";
  }
  void spoonIntoOil() {
    // The press has to hit the spoon where it is now, not at a fixed spot, since it may be pressed
    // at different places. The drop point lies over the oil, and the script itself then moves the
    // spoon to its scooping position.
    h.press(spoon->position().xy());
    h.moveTo({-2.1f, -0.85f});
    h.release();
    ASSERT_TRUE(h.runUntil([&] { return inFryer(Fryer::Phase::Scooping) && !fry->stop; }, 5)) << "spoon did not dip in";
  }
  // Sweeps the spoon through the oil until the spoonful is full (the spoon leaves the hand).
  void scoopSpoonful() {
    h.press(spoon->position().xy());
    // Even passes run from right to left and odd ones back again. Both loops end as soon as
    // selectedItem is null, which happens when the fourth chip is on the spoon.
    for (int pass = 0; pass < 6 && fry->selectedItem; ++pass) {
      float from = pass % 2 ? fry->fryer.minX : fry->fryer.maxX, to = pass % 2 ? fry->fryer.maxX : fry->fryer.minX;
      // A move takes at most one chip even if the scoop covers several, so the way is cut into 61
      // small moves. A single jump across the oil would collect too little. The height given
      // doesn't matter, as the spoon slides only sideways here.
      for (int i = 0; i <= 60 && fry->selectedItem; ++i) h.moveTo({from + (to - from) * float(i) / 60, -0.7f});
    }
    h.release();
    ASSERT_TRUE(h.runUntil([&] { return inFryer(Fryer::Phase::ToBelt) && spoonReady(); }, 5)) << "spoonful not lifted";
  }
  void pourOnBelt() {
    h.press(spoon->position().xy());
    h.moveTo(h.get("HintBelt").position().xy());
    h.release();
    // The phase leaves ToBelt once the pour is over, either back towards the oil or, after the
    // last spoonful, to the end of the frying.
    ASSERT_TRUE(h.runUntil([&] { return !inFryer(Fryer::Phase::ToBelt); }, 10)) << "spoon did not come back";
  }
  void emptyTheOil() {
    fryUntilSpoonReady();
    // Twelve chips at four to a spoonful make three rounds.
    for (int k = 0; k < 3; ++k) {
      spoonIntoOil();
      scoopSpoonful();
      pourOnBelt();
      // After the third pour the spoon leaves the scene instead of returning, so waiting for it to
      // be ready would fail. The power button coming on marks the end instead.
      if (k < 2) {
        ASSERT_TRUE(h.runUntil([&] { return spoonReady(); }, 5));
      }
    }
    ASSERT_TRUE(h.runUntil([&] { return live("PowerButton"); }, 5)) << "power button never came on";
  }
  bool trayAtStop(const std::string& stop) {
    // The tray counts as arrived when its collider overlaps the stop's picture; the two positions
    // needn't be equal.
    return h.get("ChipsTray").boxCollider()->bounds().intersects(h.get(stop).sprite()->bounds());
  }
  // All signs of a moving belt have to agree: green lamp on, red lamp off, each wheel turning,
  // conveyor speed 2 and the sound playing. This isn't the plain opposite of beltStands: with a
  // lamp and a wheel out of step both return false, so a half-switched belt fails either check.
  bool beltRuns() {
    bool spinning = true;
    for (GameObject* w : fry->belt.wheel) spinning = spinning && w->animator()->enabled;
    return h.get("GreenLight").activeOwn() && !h.get("RedLight").activeOwn() && spinning &&
           h.get("Group 1").collider()->conveyorSpeed == 2.0f && fry->belt.conveyerSound->isPlaying();
  }
  bool beltStands() {
    bool still = true;
    for (GameObject* w : fry->belt.wheel) still = still && !w->animator()->enabled;
    return !h.get("GreenLight").activeOwn() && h.get("RedLight").activeOwn() && still &&
           h.get("Group 1").collider()->conveyorSpeed == 0.0f && !fry->belt.conveyerSound->isPlaying();
  }
  // Power on and ride to the flavouring place.
  void rideToFlavouring() {
    ASSERT_TRUE(h.click("PowerButton"));
    // The flavour buttons come on when the tray has stopped under them, so one of them is enough
    // as the sign of arrival.
    ASSERT_TRUE(h.runUntil([&] { return live("FlavourSalted"); }, 5)) << "the chips never reached the flavouring";
  }
  // A scooped chip becomes a child of one of the spoon's points, so the children of those points
  // are the chips on the spoon.
  size_t heldChips() const {
    size_t n = 0;
    for (GameObject* p : fry->fryer.pointsR) n += p->childCount();
    return n;
  }

  test::Harness h;
  // Both pointers are set by open and belong to the frying scene. After the next button has led to
  // another scene, use only statics.
  FryChipsAndAddFlavour* fry = nullptr;
  GameObject* spoon = nullptr;
};

class FryingStyleTest : public FryingTest, public ::testing::WithParamInterface<int> {};

TEST_P(FryingStyleTest, ChipsOfTheStyleDropOneByOneAndTurnGolden) {
  const int style = GetParam();
  open(style);
  // Taken before the first step, so the times below are measured from the start of the scene.
  const double t0 = now();
  h.step();
  EXPECT_TRUE(playing(kPour[style]));
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(h.get("RawChips/Chip" + std::to_string(i)).sprite()->art, kRaw[style]);
    EXPECT_EQ(h.get("FriedChips/Chip" + std::to_string(i)).sprite()->art, kFried[style]);
    EXPECT_EQ(h.get("ChipsTray/Chip" + std::to_string(i)).sprite()->art, kFried[style]);
    EXPECT_EQ(h.get("ChipsTray/Coating" + std::to_string(i)).sprite()->art, kCoating[style]);
  }
  // The first chip after 1 s, then one every 0.2 s, each trembling once it is in.
  std::vector<double> shown;
  ASSERT_TRUE(h.runUntil(
      [&] {
        // The size is tested first, so a Chip12 is never looked up. The loop, rather than a single
        // test, also records two chips that appear in the same frame.
        while (shown.size() < 12 && h.get("RawChips/Chip" + std::to_string(shown.size())).activeOwn())
          shown.push_back(now() - t0);
        return shown.size() == 12;
      },
      5));
  // The last chip, number 11, is due at 1.0 + 0.2 * 11 = 3.2 s. The tolerance of 0.04 s is a
  // little over two frames.
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_NEAR(shown[i], 1.0 + 0.2 * double(i), 0.04) << "chip " << i;
  EXPECT_TRUE(fry->fryer.frySound->isPlaying());
  EXPECT_TRUE(playing("Steam"));
  EXPECT_TRUE(playing("Bubbles"));
  Vec3 start = h.get("FriedChips/Chip0").position();
  h.run(0.25f);
  EXPECT_GT(h.get("FriedChips/Chip0").position().x, start.x + 0.01f);
  // The tremble moves the chip to the right by no more than 0.05 from where it dropped; the extra
  // 1e-4 is for rounding.
  EXPECT_LE(h.get("FriedChips/Chip0").position().x, start.x + 0.05f + 1e-4f);
  h.run(0.1f);
  EXPECT_FALSE(playing(kPour[style]));

  // 1 s after the last chip, 12 s of frying, then a 5 s turn to golden.
  h.run(float(t0 + 1.0 + 2.2 + 1.0 + 12.0 + 2.5 - now()));
  // The run above ends 18.7 s after the start, 2.5 s into the 5 s turn. The wide limits only ask
  // that the fade is under way, whatever its curve.
  EXPECT_GT(alpha("FriedChips/Chip5"), 0.2f);
  EXPECT_LT(alpha("FriedChips/Chip5"), 0.95f);
  EXPECT_TRUE(fry->fryer.frySound->isPlaying());
  const size_t chimesBefore = size_t(h.mixer().countOf("common/complete"));
  // Brings the time to 21.3 s, just past the end of the turn at 21.2 s. The sound, steam and
  // bubbles must have stopped by now, and one chime more than before must have been heard.
  h.run(2.6f);
  EXPECT_FLOAT_EQ(alpha("FriedChips/Chip5"), 1.0f);
  EXPECT_FLOAT_EQ(alpha("RawChips/Chip5"), 0.0f);
  EXPECT_FALSE(fry->fryer.frySound->isPlaying());
  EXPECT_FALSE(playing("Steam"));
  EXPECT_FALSE(playing("Bubbles"));
  EXPECT_TRUE(sparkling("CompleteEffect"));
  EXPECT_EQ(h.get("CompleteEffect").position(), h.get("Oil").position());
  EXPECT_EQ(size_t(h.mixer().countOf("common/complete")), chimesBefore + 1);
  // The spoon comes to its place and only then can be picked up.
  EXPECT_TRUE(fry->stop);
  h.run(1.05f);
  EXPECT_NEAR(spoon->position().x, kRest.x, 1e-3);
  EXPECT_NEAR(spoon->position().y, kRest.y, 1e-3);
  EXPECT_FALSE(fry->stop);
  EXPECT_TRUE(spoon->animator()->enabled);
}

TEST_P(FryingStyleTest, ThreeSpoonfulsEmptyTheOilAndTheSpoonLeaves) {
  const int style = GetParam();
  open(style);
  fryUntilSpoonReady();
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("spoonful " + std::to_string(k));
    EXPECT_TRUE(h.get("HintOil").activeOwn() == false);
    // The lean is kept from before the dip, since the later turns are relative to it: 60 degrees
    // more in the oil, level again with a full spoon, 120 less while pouring.
    const float rot = spoon->rotation();
    spoonIntoOil();
    EXPECT_NEAR(spoon->position().x, -0.8f, 1e-3);
    EXPECT_NEAR(spoon->position().y, -0.66f, 1e-3);
    EXPECT_NEAR(spoon->rotation(), rot + 60, kWiggle);
    EXPECT_EQ(h.get("spoon/Scoop").sprite()->layer, SortingLayer::DefaultLayer);
    scoopSpoonful();
    EXPECT_EQ(heldChips(), 4u);
    // Leaves 8, 4 and then 0 chips in the oil.
    EXPECT_EQ(fry->fryer.cookedChips.size(), size_t(8 - 4 * k));
    // The scoop sounds once for each chip, so the total is 4, 8 and 12 after the three spoonfuls.
    EXPECT_EQ(h.mixer().countOf("frying/spoon-scoop"), 4 * (k + 1));
    EXPECT_NEAR(spoon->rotation(), rot, kWiggle);
    // Chips still in the oil have their colliders off while the spoon is away, so carrying it over
    // them can't scoop more.
    for (GameObject* c : fry->fryer.cookedChips) EXPECT_FALSE(c->boxCollider()->enabled);

    // Over the belt the spoon tips and the chips pour out one by one.
    const Vec3 hint = h.get("HintBelt").position();
    h.press(spoon->position().xy());
    h.moveTo(hint.xy());
    h.release();
    // Stops in the short time after the spoon has tipped and the stream has started but before the
    // first chip has left it. That is why four chips are still held and the tray count below is
    // still that of the earlier spoonfuls.
    ASSERT_TRUE(
        h.runUntil([&] { return fry->selectedItem == nullptr && heldChips() == 4 && playing(kSpoonPour[style]); }, 3));
    EXPECT_NEAR(spoon->rotation(), rot - 120, kWiggle);
    EXPECT_TRUE(playing(kSpoonPour[style]));
    EXPECT_EQ(h.mixer().countOf("frying/chips-pour"), k + 1);
    EXPECT_NEAR(spoon->position().x, hint.x - 1, 1e-3);
    EXPECT_NEAR(spoon->position().y, hint.y + 0.1f, 1e-3);
    int onBelt = 0;
    for (int i = 0; i < 12; ++i) onBelt += h.get("ChipsTray/Chip" + std::to_string(i)).activeOwn();
    EXPECT_EQ(onBelt, 4 * k);
    ASSERT_TRUE(h.runUntil([&] { return heldChips() == 0; }, 2));
    onBelt = 0;
    for (int i = 0; i < 12; ++i) onBelt += h.get("ChipsTray/Chip" + std::to_string(i)).activeOwn();
    EXPECT_EQ(onBelt, 4 * (k + 1));
    if (k < 2) {
      ASSERT_TRUE(h.runUntil([&] { return spoonReady(); }, 5));
      EXPECT_NEAR(spoon->position().x, kRest.x, 1e-3);
      // The lists used up by a spoonful must be whole again before the next dip, three indicators
      // and four free points. Otherwise the second round would have nowhere to put its chips.
      EXPECT_EQ(fry->fryer.indicator.size(), 3u);
      EXPECT_EQ(fry->fryer.points.size(), 4u);
    } else {
      // After the last pour the spoon moves left past its resting place, the first sign that it is
      // leaving and not coming back to wait.
      ASSERT_TRUE(h.runUntil([&] { return spoon->position().x < kRest.x - 0.01f; }, 5));
    }
    EXPECT_NEAR(spoon->rotation(), rot, kWiggle);
  }
  // The button must still be dead while the spoon is on its way out. It comes on only when the
  // spoon is gone, and then the position can be checked.
  EXPECT_FALSE(live("PowerButton"));
  ASSERT_TRUE(h.runUntil([&] { return live("PowerButton"); }, 2));
  EXPECT_NEAR(spoon->position().x, -6.0f, 1e-3);
  EXPECT_NEAR(spoon->position().y, -0.22f, 1e-3);
  EXPECT_FALSE(h.get("spoon/Handle").sprite()->visible) << "not left half in sight";
  EXPECT_TRUE(fry->stop);
  EXPECT_TRUE(h.get("PowerButton").animator()->enabled);
  EXPECT_EQ(fry->fryer.cookedChipsOnBelt.size(), 12u);
}

TEST_P(FryingStyleTest, TheChipsRideToTheFlavourAndToTheEndOfTheBelt) {
  const int style = GetParam();
  // Pairs the styles 0, 1, 2 with the flavours 1, 2, 0. All three flavours are covered, and since
  // the two indexes always differ, code that mixed them up would fail.
  const int flavour = (style + 1) % 3;
  open(style);
  emptyTheOil();
  EXPECT_TRUE(beltStands());
  const float trayX = h.get("ChipsTray").position().x;
  ASSERT_TRUE(h.click("PowerButton"));
  EXPECT_TRUE(beltRuns());
  // Runs with the green lamp on until the tray reaches the first stop, then stands.
  bool ranUntilStop = true;
  ASSERT_TRUE(h.runUntil(
      [&] {
        // The phase is tested first, so the frame in which the belt stops isn't held against it.
        // In the frames before that one the belt has to show all its running signs.
        if (!onBelt(FlavouringBelt::Phase::ToFlavour)) return true;
        ranUntilStop = ranUntilStop && beltRuns();
        return false;
      },
      5));
  EXPECT_TRUE(ranUntilStop);
  EXPECT_GT(h.get("ChipsTray").position().x, trayX + 0.5f);
  EXPECT_TRUE(trayAtStop("StopFlavour"));
  EXPECT_TRUE(h.logged("stopper 0 collided"));
  EXPECT_TRUE(beltStands());
  for (const char* b : kFlavourButton) {
    EXPECT_TRUE(live(b));
    EXPECT_TRUE(h.get(b).animator()->enabled);
  }
  // The tray may slide on a little after the belt stops, up to 0.1 in the first 0.3 s. After that
  // it has to stay put to within a thousandth.
  const float stoppedAt = h.get("ChipsTray").position().x;
  h.run(0.3f);
  const float settled = h.get("ChipsTray").position().x;
  EXPECT_NEAR(settled, stoppedAt, 0.1f);
  h.run(0.5f);
  EXPECT_NEAR(h.get("ChipsTray").position().x, settled, 1e-3f);

  // The flavour is chosen at once and sprinkled; the coating fades in after a second.
  ASSERT_TRUE(h.click(kFlavourButton[flavour]));
  EXPECT_EQ(FryChipsAndAddFlavour::flavourChoice, flavour);
  EXPECT_TRUE(playing(kSprinkle[flavour]));
  EXPECT_EQ(h.mixer().countOf("frying/flavour-sprinkle"), 1);
  for (const char* b : kFlavourButton) EXPECT_FALSE(live(b));
  EXPECT_FALSE(live("PowerButton"));
  const size_t chimes = size_t(h.mixer().countOf("common/complete"));
  // This run and the 0.15 s one below bracket the one-second sprinkle: at 0.9 s there is no
  // coating and no power button, and at 1.05 s the coating has begun to show and the button is on.
  h.run(0.9f);
  EXPECT_FLOAT_EQ(alpha("ChipsTray/Coating0"), 0.0f);
  EXPECT_FALSE(live("PowerButton"));
  h.run(0.15f);
  EXPECT_FALSE(playing(kSprinkle[flavour]));
  EXPECT_TRUE(live("PowerButton"));
  EXPECT_EQ(size_t(h.mixer().countOf("common/complete")), chimes + 1);
  EXPECT_NEAR(h.get("CompleteEffect").position().x, h.get("ChipsTray").position().x, 1e-4);
  EXPECT_GT(alpha("ChipsTray/Coating11"), 0.0f);
  EXPECT_LT(alpha("ChipsTray/Coating11"), 1.0f);
  // At 1.05 s the coating was only partly visible; another second has to bring it to full strength
  // on all the chips.
  h.run(1.0f);
  for (GameObject* c : fry->belt.flavourOnChips) EXPECT_FLOAT_EQ(c->sprite()->tint.a, 1.0f);

  // The second press rides to the end: the celebration, and the next button a second later.
  ASSERT_TRUE(h.click("PowerButton"));
  EXPECT_TRUE(h.logged("press button"));
  EXPECT_TRUE(beltRuns());
  ASSERT_TRUE(h.runUntil([&] { return !onBelt(FlavouringBelt::Phase::ToEnd); }, 5));
  EXPECT_TRUE(h.logged("Button Pressed"));
  EXPECT_TRUE(h.logged("stopper 1 collided"));
  EXPECT_TRUE(trayAtStop("StopEnd"));
  EXPECT_TRUE(beltStands());
  EXPECT_TRUE(sparkling("EndEffect"));
  EXPECT_EQ(h.mixer().countOf("common/fanfare"), 1);
  // Any one of the four cheers may play, so their counts are added up and the sum must be exactly
  // one.
  int cheers = 0;
  for (const char* c : {"common/cheer-yay", "common/cheer-welldone", "common/cheer-awesome", "common/cheer-greatjob"})
    cheers += h.mixer().countOf(c);
  EXPECT_EQ(cheers, 1);
  EXPECT_FALSE(live("PowerButton"));
  // The next button is due 1 s after the tray arrives: still hidden at 0.95 s, shown at 1.05 s.
  h.run(0.95f);
  EXPECT_FALSE(h.get("NextButton").activeOwn());
  h.run(0.1f);
  ASSERT_TRUE(h.get("NextButton").activeOwn());
  EXPECT_EQ(FryChipsAndAddFlavour::flavourChoice, flavour);
  ASSERT_TRUE(h.click("NextButton"));
  ASSERT_TRUE(h.runUntilScene("LoadingScene", 5));
  EXPECT_EQ(LoadingScene::SceneNumber, 9);
  // The flavour is static so that it outlives the frying scene; it must still be there on the
  // loading screen.
  EXPECT_EQ(FryChipsAndAddFlavour::flavourChoice, flavour);
}

INSTANTIATE_TEST_SUITE_P(Styles, FryingStyleTest, ::testing::Values(0, 1, 2));

TEST_F(FryingTest, NothingDropsWhileTheRateUsPromptIsUp) {
  FryChipsAndAddFlavour::isRateUsActive = true;
  open(0);
  // Raised again because open resets the flow statics and loads the scene. It has to be up before
  // the first step, or the pouring would begin.
  FryChipsAndAddFlavour::isRateUsActive = true;
  h.run(3);
  EXPECT_TRUE(inFryer(Fryer::Phase::Waiting));
  EXPECT_FALSE(playing("PourSticks"));
  for (GameObject* c : fry->fryer.chips) EXPECT_FALSE(c->activeOwn());
  FryChipsAndAddFlavour::isRateUsActive = false;
  h.step();
  EXPECT_FALSE(inFryer(Fryer::Phase::Waiting));
  EXPECT_TRUE(playing("PourSticks"));
  // The wait for the first chip counts from the closing of the prompt, not from the start of the
  // scene. With the step above, the chip is still missing after about 0.97 s and is there after
  // about 1.07 s.
  h.run(0.95f);
  EXPECT_FALSE(h.get("RawChips/Chip0").activeOwn());
  h.run(0.1f);
  EXPECT_TRUE(h.get("RawChips/Chip0").activeOwn());
}

// Taken too early, the spoon stays, but says "not yet": a shake, a soft sound, and the
// clock over it.
TEST_F(FryingTest, TheSpoonWaitsUntilTheChipsAreFriedAndSaysSo) {
  open(0);
  // Ten seconds falls within the 12 s of frying, which begins about 4.2 s after the start, so the
  // chips are in the oil but not done.
  h.run(10);
  auto* idle = h.script<IdleHint>("IdleHint");
  ASSERT_NE(idle, nullptr);
  EXPECT_EQ(idle->hint().gesture, Hint::Gesture::Wait);
  EXPECT_EQ(idle->hint().object, spoon);
  const Vec3 before = spoon->position();
  const float lean = spoon->rotation();
  h.press(before.xy() + Vec2{1.2f, 0.2f});  // on its handle
  h.step(3);
  EXPECT_NE(spoon->rotation(), lean) << "it shakes";
  h.moveTo({-2.1f, -0.85f});
  h.release();
  // The press never selected the spoon, so the drag and release towards the oil must leave it
  // exactly where it was.
  EXPECT_EQ(fry->selectedItem, nullptr);
  EXPECT_EQ(spoon->position(), before);
  EXPECT_EQ(h.mixer().countOf("common/not-yet"), 1);
  h.step();
  EXPECT_TRUE(idle->showing()) << "the wait shows at once";
  EXPECT_EQ(h.get("IdleHint/Hand").sprite()->art, "common/hint-clock");
  h.run(0.5f);
  EXPECT_NEAR(spoon->rotation(), lean, 1e-3) << "and stands as it was";
  // Once the frying is over the same hint has to change from waiting to dragging, and no further
  // refusal sound may have been played.
  fryUntilSpoonReady();
  h.step();
  EXPECT_EQ(idle->hint().gesture, Hint::Gesture::Drag) << "the spoon's own step, once it may be taken";
  EXPECT_EQ(h.mixer().countOf("common/not-yet"), 1);
}

TEST_F(FryingTest, WhileScoopingTheSpoonSlidesOnlySidewaysOnDefault) {
  open(1);
  fryUntilSpoonReady();
  spoonIntoOil();
  const float y = spoon->position().y;
  h.press(spoon->position().xy());
  // The layer names are close and easy to confuse. The spoon is on Default while held in the oil,
  // on DefaultLayer when out of the hand, and on DragLayer when carried to the belt.
  EXPECT_EQ(h.get("spoon/Scoop").sprite()->layer, SortingLayer::Default);
  EXPECT_EQ(h.get("spoon/Handle").sprite()->layer, SortingLayer::Default);
  EXPECT_TRUE(h.get("HintScoop").activeOwn());
  // The idle animation is off while the spoon is held, so it can't work against the hand;
  // releasing the spoon turns it on again.
  EXPECT_FALSE(spoon->animator()->enabled);
  h.moveTo({4.0f, 2.5f});
  // Both targets lie far outside the oil, so x has to stop at the fryer's limits, while y keeps
  // the height of the dip however far the hand goes up or down.
  EXPECT_FLOAT_EQ(spoon->position().x, fry->fryer.maxX);
  EXPECT_FLOAT_EQ(spoon->position().y, y);
  h.moveTo({-5.0f, -3.0f});
  EXPECT_FLOAT_EQ(spoon->position().x, fry->fryer.minX);
  EXPECT_FLOAT_EQ(spoon->position().y, y);
}

TEST_F(FryingTest, ASweepOverSeveralChipsTakesOnlyTheFirstInListOrder) {
  open(2);
  fryUntilSpoonReady();
  spoonIntoOil();
  // Find a spot where the scoop covers two chips at once, from the scoop's real bounds.
  const engine::Bounds scoop = fry->fryer.spoonCollider->boxCollider()->bounds();
  const float x0 = spoon->position().x;
  float spot = 0;
  GameObject* first = nullptr;
  int covered = 0;
  // Slides a copy of the scoop's bounds along in steps of 0.02 and leaves the spoon alone, since
  // really moving it would already take chips. It ends at the first place where two or more are
  // covered.
  for (float x = fry->fryer.minX; x <= fry->fryer.maxX && covered < 2; x += 0.02f) {
    engine::Bounds b = scoop;
    b.min.x += x - x0;
    b.max.x += x - x0;
    covered = 0;
    first = nullptr;
    for (GameObject* c : fry->fryer.cookedChips)
      if (c->boxCollider()->bounds().intersects(b)) {
        // The list is walked in its own order, so first is the covered chip that comes earliest in
        // cookedChips, not the one nearest the spoon.
        if (!first) first = c;
        ++covered;
      }
    spot = x;
  }
  ASSERT_GE(covered, 2) << "no spot covers two chips";
  h.press(spoon->position().xy());
  // One single move to the spot, so that the number of chips taken comes from one check of the
  // overlap. Two are covered, one is taken, and 11 remain of the 12.
  h.moveTo({spot, -0.7f});
  EXPECT_EQ(heldChips(), 1u);
  EXPECT_EQ(first->parent(), fry->fryer.pointsR[0]);
  EXPECT_EQ(first->localPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(fry->fryer.cookedChips.size(), 11u);
  EXPECT_EQ(std::find(fry->fryer.cookedChips.begin(), fry->fryer.cookedChips.end(), first),
            fry->fryer.cookedChips.end());
  // It stops trembling once it is on the spoon.
  const Vec3 local = first->localPosition();
  h.run(0.3f);
  EXPECT_EQ(first->localPosition(), local);
}

TEST_F(FryingTest, ReleasingMidSpoonfulKeepsTheScoopedChips) {
  open(0);
  fryUntilSpoonReady();
  spoonIntoOil();
  const Vec3 pickedAt = spoon->position();
  h.press(pickedAt.xy());
  // Moves left in steps of 0.05 and stops at two chips, half a spoonful, before the script can
  // take the spoon from the hand.
  for (float x = pickedAt.x; heldChips() < 2 && x > fry->fryer.minX; x -= 0.05f) h.moveTo({x, -0.7f});
  ASSERT_EQ(heldChips(), 2u);
  h.release();
  EXPECT_EQ(spoon->position(), pickedAt);
  EXPECT_EQ(heldChips(), 2u);
  // Two of the four points are used up and must not be refilled on release. That is what limits
  // the rest of the spoonful to two more chips.
  EXPECT_EQ(fry->fryer.points.size(), 2u);
  EXPECT_TRUE(inFryer(Fryer::Phase::Scooping));
  EXPECT_FALSE(fry->stop);
  EXPECT_FALSE(h.get("HintScoop").activeOwn());
  EXPECT_EQ(h.get("spoon/Scoop").sprite()->layer, SortingLayer::DefaultLayer);
  EXPECT_TRUE(spoon->animator()->enabled);
  // The spoonful finishes with two more chips, not four.
  scoopSpoonful();
  EXPECT_EQ(heldChips(), 4u);
  EXPECT_EQ(fry->fryer.cookedChips.size(), 8u);
}

TEST_F(FryingTest, ReleasedOffTheBeltTheSpoonComesBackFull) {
  open(0);
  fryUntilSpoonReady();
  spoonIntoOil();
  scoopSpoonful();
  h.press(spoon->position().xy());
  // A point away from the belt, so the release counts as a miss. The spoon has to glide home with
  // its four chips and stay in the ToBelt phase, ready for another try.
  h.moveTo({0.2f, 1.5f});
  EXPECT_NEAR(spoon->position().x, 0.2f, 1e-4);
  EXPECT_NEAR(spoon->position().y, 1.5f, 1e-4);
  EXPECT_EQ(h.get("spoon/Scoop").sprite()->layer, SortingLayer::DragLayer);
  EXPECT_TRUE(h.get("HintBelt").activeOwn());
  h.release();
  h.run(0.7f);  // a miss glides home first
  EXPECT_NEAR(spoon->position().x, kRest.x, 1e-3);
  EXPECT_EQ(heldChips(), 4u);
  EXPECT_FALSE(h.get("HintBelt").activeOwn());
  EXPECT_TRUE(inFryer(Fryer::Phase::ToBelt));
}

TEST_F(FryingTest, ThePowerButtonIsDeadUntilTheSpoonHasLeft) {
  open(0);
  fryUntilSpoonReady();
  for (int k = 0; k < 3; ++k) {
    spoonIntoOil();
    scoopSpoonful();
    // The click itself succeeds even on a dead button; it says only that the button was clicked.
    // That nothing came of it is shown by the belt's phase and the green lamp.
    ASSERT_TRUE(h.click("PowerButton"));
    EXPECT_FALSE(onBelt(FlavouringBelt::Phase::ToFlavour));
    EXPECT_FALSE(h.get("GreenLight").activeOwn());
    if (k < 2) {
      pourOnBelt();
      ASSERT_TRUE(h.runUntil([&] { return spoonReady(); }, 5));
    }
  }
  // The last spoonful: still dead while the spoon is on its way out.
  h.press(spoon->position().xy());
  h.moveTo(h.get("HintBelt").position().xy());
  h.release();
  // The spoon travels from -0.6 to -6, so -3 catches it about halfway out, when the last chips
  // have been poured but the button must not work yet.
  ASSERT_TRUE(h.runUntil([&] { return spoon->position().x < -3; }, 10));
  ASSERT_TRUE(h.click("PowerButton"));
  EXPECT_FALSE(onBelt(FlavouringBelt::Phase::ToFlavour));
  ASSERT_TRUE(h.runUntil([&] { return live("PowerButton"); }, 2));
  ASSERT_TRUE(h.click("PowerButton"));
  EXPECT_TRUE(onBelt(FlavouringBelt::Phase::ToFlavour));
  EXPECT_TRUE(h.get("GreenLight").activeOwn());
  EXPECT_FALSE(h.get("RedLight").activeOwn());
  EXPECT_FLOAT_EQ(h.get("Group 1").collider()->conveyorSpeed, 2.0f);
  EXPECT_TRUE(fry->belt.conveyerSound->isPlaying());
  EXPECT_FALSE(live("PowerButton"));
}

TEST_F(FryingTest, OnlyOneFlavourCanBeChosen) {
  open(0);
  emptyTheOil();
  rideToFlavouring();
  ASSERT_TRUE(h.click("FlavourCheese"));
  EXPECT_EQ(FryChipsAndAddFlavour::flavourChoice, 1);
  // These clicks reach buttons that went dead with the first choice. The choice must stay at 1,
  // and neither of the other sprinkles may start.
  ASSERT_TRUE(h.click("FlavourChilli"));
  ASSERT_TRUE(h.click("FlavourSalted"));
  EXPECT_EQ(FryChipsAndAddFlavour::flavourChoice, 1);
  EXPECT_FALSE(playing("SprinkleChilli"));
  EXPECT_FALSE(playing("SprinkleSalted"));
  // Three seconds is longer than the sprinkle and the fade of the coating, so a late second
  // flavour would have shown itself by its chime or a changed choice.
  h.run(3);
  EXPECT_EQ(FryChipsAndAddFlavour::flavourChoice, 1);
  EXPECT_EQ(h.mixer().countOf("common/complete"), 2);  // frying done, flavour on
}

}  // namespace
