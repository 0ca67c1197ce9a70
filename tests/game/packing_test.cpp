/*
 * Plays the packing station by touch and checks what it shows at each phase. A packet rides the
 * belt to the filler, is filled by one lever, rides on to the sealing head, is closed by two pulls
 * of another lever and is dragged to the box. The fixture loads a fresh scene for each test, and
 * its helpers run frames until the station reports the phase they wait for. They depend on the
 * phase left by the one before, so they are called in belt order.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/script_api.h"
#include "game/flow/game_manager.h"
#include "game/flow/idle_hint.h"
#include "game/menus/select_chips.h"
#include "game/stations/frying/fry_chips_and_add_flavour.h"
#include "game/stations/packing/filling_scene.h"
#include "tests/game/flow_statics.h"
#include "tests/harness/harness.h"

using engine::GameObject;
using engine::Vec2;

namespace {
constexpr float kNozzleX = -2.2f;  // the filler's spout
constexpr float kHeadX = 1.08f;    // the sealing head
constexpr float kPacketY = 0.1f;   // the packet's height on the belt
constexpr int kPackets = 4;

class PackingTest : public ::testing::Test {
 protected:
  void SetUp() override { open(0, 0); }

  // Loads the scene for one style and flavour. Both choices are statics, written after the reset
  // and before the load, because the station sets up its packets, lever and pouring effect from
  // them.
  void open(int style, int flavour) {
    test::resetFlowStatics();
    SelectChips::choice = style;
    FryChipsAndAddFlavour::flavourChoice = flavour;
    // Assignment alone would build the new harness before destroying the old one, so the old one
    // is dropped first.
    h.reset();  // one world at a time
    h = std::make_unique<test::Harness>();
    ASSERT_TRUE(h->load("10. PackingScene")) << h->error();
    h->step();
    station = h->script<FillingScene>("Main Camera");
    ASSERT_NE(station, nullptr);
  }

  using Phase = FillingScene::Phase;
  bool in(Phase p) const { return station->phase() == p; }
  GameObject& packet() { return *station->packet(); }
  GameObject& head() { return h->get("SealingHead"); }
  Vec2 at(const std::string& path) { return h->get(path).position().xy(); }
  // Each style has its own filler lever, so the place to tap depends on the style the station is
  // running.
  Vec2 leverAt() { return station->lever[station->style()]->position().xy(); }
  float beltSpeed() { return h->get("Conveyer").collider()->conveyorSpeed; }
  // Counts the packets already in the box: each one landed switches on one more picture, so the
  // count goes from 0 to 4.
  int picturesShown() {
    int n = 0;
    for (int i = 0; i < kPackets; ++i) n += h->get("Box/Packet" + std::to_string(i)).activeOwn();
    return n;
  }

  void reachFiller() {
    ASSERT_TRUE(h->runUntil([&] { return in(Phase::AtFiller); }, 3.0f)) << "the packet never reached the filler";
  }
  // The limit has to cover the 3.5 s pour and the 2 s wait after it, which leaves 3.5 s for the
  // ride between the two places.
  void reachSealer() {
    ASSERT_TRUE(h->runUntil([&] { return in(Phase::AtSealer); }, 9.0f)) << "the packet never reached the sealer";
  }
  // Both pulls of the sealing lever, each waited out.
  void seal() {
    // The first pull brings the head down and starts the steam. The lever ignores a pull until the
    // phase is Sealed, so the second tap, which lifts the head, must wait for it.
    h->tapAt(at("SealingLever"));
    ASSERT_TRUE(h->runUntil([&] { return in(Phase::Sealed); }, 4.0f));
    h->tapAt(at("SealingLever"));
    ASSERT_TRUE(h->runUntil([&] { return in(Phase::ToBox); }, 2.0f));
  }
  // Carries the packet towards the box until it lands, then lets go one frame later.
  void carryToBox() {
    // The drag is cut into 20 moves with a frame after each, so i = 5 is a quarter of the way. It
    // ends as soon as one more picture shows, because by then the packet has left the pointer. The
    // pointer is still down on return, and the caller releases it.
    const int before = picturesShown();
    const Vec2 from = packet().position().xy(), to = at("Box");
    h->press(from);
    h->step();
    for (int i = 1; i <= 20 && picturesShown() == before; ++i) {
      h->moveTo(from + (to - from) * (float(i) / 20));
      h->step();
    }
  }
  void fillAndSeal() {
    reachFiller();
    h->tapAt(leverAt());
    reachSealer();
    seal();
  }

  std::unique_ptr<test::Harness> h;
  // Points into the world that h owns, so it is fetched again each time open() replaces the
  // harness.
  FillingScene* station = nullptr;
};

TEST_F(PackingTest, EveryStyleMakesFourPacketsOnTheTimelineToTheNextButton) {
  const char* looks[] = {"stick", "tortilla", "round"};
  for (int style = 0; style < 3; ++style) {
    SCOPED_TRACE("chips style " + std::to_string(style));
    // Replaces the scene that SetUp opened with style 0 and flavour 0.
    open(style, 2);
    const std::string open = std::string("packing/packet-") + looks[style] + "-open";
    const std::string sealed = std::string("packing/packet-") + looks[style] + "-sealed";
    EXPECT_TRUE(h->logged(std::to_string(style) + " Hello"));
    EXPECT_TRUE(GameManager::showAds);
    EXPECT_TRUE(GameManager::isBannerHide);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(station->packets[i]->activeOwn(), i == style) << "packet " << i;
      EXPECT_EQ(station->lever[i]->activeOwn(), i == style) << "lever " << i;
    }
    // The box pictures carry this style's sealed art from the start, though they stay hidden until
    // a packet lands.
    for (int i = 0; i < kPackets; ++i) EXPECT_EQ(h->get("Box/Packet" + std::to_string(i)).sprite()->art, sealed);
    // The opening card shows this style's packets and lever.
    EXPECT_EQ(h->get("PictureCard/Picture0").sprite()->art, open);
    EXPECT_EQ(h->get("PictureCard/Picture1").sprite()->art, std::string("packing/lever-") + looks[style]);
    EXPECT_EQ(h->get("PictureCard/Picture2").sprite()->art, sealed);
    // Taken before the belt has carried the packet far, to compare with where it reappears after
    // each of the first three cycles.
    const Vec2 start = packet().position().xy();

    for (int cycle = 1; cycle <= kPackets; ++cycle) {
      SCOPED_TRACE("packet " + std::to_string(cycle));
      EXPECT_EQ(packet().sprite()->art, open);
      EXPECT_TRUE(station->stop);
      reachFiller();
      EXPECT_NEAR(packet().position().x, kNozzleX, 0.1f) << "stops under the spout";
      EXPECT_EQ(beltSpeed(), 0.0f);
      EXPECT_TRUE(station->leverIndicator[style]->activeOwn());

      h->tapAt(leverAt());
      h->step();
      GameObject& lever = *station->lever[style];
      EXPECT_TRUE(lever.sprite()->flipY);
      EXPECT_FALSE(station->leverIndicator[style]->activeOwn());
      ASSERT_NE(station->selectedPS, nullptr);
      EXPECT_TRUE(station->selectedPS->isPlaying());
      // The checks stand just before and just after each change, timed from the pull: still
      // pouring at 3.45 s, done at 3.55 s, belt still at 5.45 s and moving at 5.55 s. That
      // brackets the 3.5 s pour and the 2 s wait.
      h->run(3.45f);
      EXPECT_TRUE(station->selectedPS->isPlaying()) << "pours for 3.5 s";
      h->run(0.1f);
      EXPECT_FALSE(station->selectedPS->isPlaying());
      EXPECT_FALSE(lever.sprite()->flipY);
      h->run(1.9f);
      EXPECT_EQ(beltSpeed(), 0.0f) << "the belt waits 2 s after the pour";
      h->run(0.1f);
      EXPECT_EQ(beltSpeed(), 3.0f);

      reachSealer();
      EXPECT_NEAR(packet().position().x, kHeadX, 0.1f) << "stops under the sealing head";
      EXPECT_TRUE(h->get("Hints/AtSealingLever").activeOwn());
      h->tapAt(at("SealingLever"));
      // The head is down within 1.02 s, and the packet already has its sealed look while the steam
      // plays. The steam has ended 1.5 s later, and 1 s after that the station is ready for the
      // second pull.
      h->run(1.02f);
      EXPECT_NEAR(head().position().y, 1.3f, 1e-3f);
      EXPECT_EQ(packet().sprite()->art, sealed);
      EXPECT_TRUE(station->steamPS->isPlaying());
      h->run(1.5f);
      EXPECT_FALSE(station->steamPS->isPlaying());
      h->run(1.0f);
      EXPECT_TRUE(in(Phase::Sealed));
      h->tapAt(at("SealingLever"));
      h->run(1.02f);
      EXPECT_NEAR(head().position().y, 1.8f, 1e-3f);
      ASSERT_TRUE(in(Phase::ToBox));

      // Fixed to its line on the belt the whole way.
      EXPECT_NEAR(packet().position().y, kPacketY, 1e-3f);
      EXPECT_EQ(packet().rotation(), 0.0f);

      carryToBox();
      EXPECT_EQ(picturesShown(), cycle);
      // The same packet object is used again for the next cycle. After the fourth there is no next
      // one, so it stays hidden.
      if (cycle < kPackets) {
        EXPECT_TRUE(packet().activeOwn());
        EXPECT_NEAR((packet().position().xy() - start).length(), 0.0f, 0.05f) << "back at the start of the belt";
        EXPECT_EQ(packet().sprite()->layer, SortingLayer::DefaultLayer);
        EXPECT_EQ(station->colliders.size(), 2u) << "both places lie ahead again";
      }
      h->release();
      h->step();
    }
    EXPECT_FALSE(packet().activeOwn());
    EXPECT_TRUE(h->logged("Here I am 2"));
    EXPECT_EQ(h->mixer().countOf("common/fanfare"), 1);
    // The button is due about a second after the last packet lands: hidden at 0.9 s, shown at 1.05
    // s.
    h->run(0.9f);
    EXPECT_FALSE(h->get("NextButton").activeOwn());
    h->run(0.15f);
    EXPECT_TRUE(h->get("NextButton").activeOwn());
  }
}

TEST_F(PackingTest, TheFillingEffectFollowsTheStyleAndTheFlavour) {
  const char* chips[] = {"packing/chip-stick", "packing/chip-triangle", "packing/chip-round"};
  for (int style = 0; style < 3; ++style)
    for (int flavour = 0; flavour < 3; ++flavour) {
      SCOPED_TRACE("style " + std::to_string(style) + ", flavour " + std::to_string(flavour));
      open(style, flavour);
      const std::vector<engine::ParticleEmitter*>* lists[] = {&station->potatoSticksPS, &station->tortillaChipsPS,
                                                              &station->potatoChipsPS};
      // The style picks the list and the flavour the place in it: style 1 with flavour 2 must give
      // tortillaChipsPS[2].
      ASSERT_EQ(station->selectedPS, (*lists[style])[flavour]);
      EXPECT_EQ(station->selectedPS->effect->art, chips[style]);
      // Flavours differ by colour.
      for (int other = 0; other < 3; ++other)
        if (other != flavour) {
          // Only red, green and blue are compared, at the start of the effect. One differing
          // channel is enough, and a difference in alpha alone does not count.
          engine::Color a = station->selectedPS->effect->colorAt(0), b = (*lists[style])[other]->effect->colorAt(0);
          EXPECT_FALSE(a.r == b.r && a.g == b.g && a.b == b.b) << "same colour as flavour " << other;
        }
    }
}

TEST_F(PackingTest, ThePackingLeverDoesNothingBeforeThePacketArrives) {
  // After 0.2 s the packet is still on its way to the filler. The early tap must be dropped, not
  // saved up: no flip, no pour and no lever sound, while the same tap works after arrival.
  h->run(0.2f);
  h->tapAt(leverAt());
  h->step();
  EXPECT_FALSE(station->lever[0]->sprite()->flipY);
  EXPECT_FALSE(station->selectedPS->isPlaying());
  EXPECT_EQ(h->mixer().countOf("packing/lever"), 0);
  reachFiller();
  h->tapAt(leverAt());
  h->step();
  EXPECT_TRUE(station->selectedPS->isPlaying());
}

TEST_F(PackingTest, TheSealedPacketWaitsForTheSecondPullOfTheSealingLever) {
  reachFiller();
  h->tapAt(leverAt());
  reachSealer();
  h->tapAt(at("SealingLever"));
  h->run(2.0f);  // down and steaming
  h->tapAt(at("SealingLever"));
  h->drag(packet().position().xy(), at("Box"), 20);
  // The early pull and the early drag are both checked here: the head has not risen and the box is
  // still empty.
  h->step();
  EXPECT_EQ(picturesShown(), 0) << "nothing is carried while the head is down";
  EXPECT_NEAR(head().position().y, 1.3f, 1e-3f) << "a pull during the steam is ignored";
  ASSERT_TRUE(h->runUntil([&] { return in(Phase::Sealed); }, 2.0f));
  h->drag(packet().position().xy(), at("Box"), 20);
  EXPECT_EQ(picturesShown(), 0) << "still down: the packet cannot be picked";
  h->tapAt(at("SealingLever"));
  ASSERT_TRUE(h->runUntil([&] { return in(Phase::ToBox); }, 1.5f));
  EXPECT_NEAR(head().position().y, 1.8f, 1e-3f);
  // A pull that is taken sounds the lever twice at the filler and once at the sealer. The ignored
  // pull during the steam must add nothing, or the count would be 5.
  EXPECT_EQ(h->mixer().countOf("packing/lever"), 4) << "two for the filler, two for the sealer";
  h->drag(packet().position().xy(), at("Box"), 20);
  EXPECT_EQ(picturesShown(), 1);
}

TEST_F(PackingTest, APacketLetGoAwayFromTheBoxGoesBackAndCanBeCarriedAgain) {
  fillAndSeal();
  const Vec2 from = packet().position().xy();
  h->press(from);
  h->step();
  EXPECT_EQ(packet().sprite()->layer, SortingLayer::DragLayer);
  EXPECT_TRUE(h->get("Hints/AtBox").activeOwn());
  EXPECT_FALSE(packet().animator()->enabled);
  // A point clear of the box, so that letting go counts as a miss.
  h->moveTo({0.5f, -2.5f});
  h->step();
  h->release();
  h->step();
  h->run(0.7f);  // a miss glides home first
  EXPECT_NEAR((packet().position().xy() - from).length(), 0.0f, 1e-3f);
  EXPECT_EQ(packet().sprite()->layer, SortingLayer::DefaultLayer);
  EXPECT_FALSE(h->get("Hints/AtBox").activeOwn());
  EXPECT_TRUE(packet().animator()->enabled);
  EXPECT_FALSE(station->stop);
  EXPECT_EQ(picturesShown(), 0);
  // The drag starts from the old spot, which works only because the packet really came back there.
  h->drag(from, at("Box"), 20);
  EXPECT_EQ(picturesShown(), 1);
}

// The sealing lever takes two moves. The hand shows each as it is due, down and then up;
// a press on the packet in between answers "not yet" and shows the lever's move at once.
TEST_F(PackingTest, TheSealingLeversSecondMoveIsShownAndThePacketWaitsForIt) {
  auto* idle = h->script<IdleHint>("IdleHint");
  ASSERT_NE(idle, nullptr);
  reachFiller();
  h->tapAt(leverAt());
  reachSealer();
  h->step();
  // Addresses are compared, so the hint must point at this very lever and not at one that looks
  // like it.
  EXPECT_EQ(idle->hint().object, &h->get("SealingLever"));
  EXPECT_LT(idle->hint().by.y, 0.0f) << "pushed down first";
  h->tapAt(at("SealingLever"));
  ASSERT_TRUE(h->runUntil([&] { return in(Phase::Sealed); }, 4.0f));
  h->step();
  EXPECT_EQ(idle->hint().object, &h->get("SealingLever"));
  EXPECT_GT(idle->hint().by.y, 0.0f) << "then pulled up";
  h->run(3.0f);  // the hand's show at the step's start is over
  // The hand must be hidden by now, or seeing it after the refused press would prove nothing.
  ASSERT_FALSE(idle->showing());
  const Vec2 before = packet().position().xy();
  h->drag(before, at("Box"), 20);
  // Exact equality: the refused drag must not move the packet at all.
  EXPECT_EQ(packet().position().xy(), before);
  EXPECT_FALSE(in(Phase::ToBox));
  EXPECT_EQ(h->mixer().countOf("common/not-yet"), 1);
  h->step();
  EXPECT_TRUE(idle->showing()) << "the lever's move, shown at once";
  // The hand's stroke, followed, lets the packet go.
  const Hint up = idle->hint();
  // This pull follows the hint's own stroke instead of tapping: k = 5 is halfway and k = 10 its
  // end. It shows that a child who copies the hand gets the packet released.
  h->press(up.start());
  for (int k = 1; k <= 10; ++k) h->moveTo(up.start() + up.by * (float(k) / 10));
  h->release();
  ASSERT_TRUE(h->runUntil([&] { return in(Phase::ToBox); }, 2.0f));
}

}  // namespace
