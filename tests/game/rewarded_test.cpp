// Rewarded unlocks as a player meets them in the stage and chips style selections: the
// question, the video to its end, the unlock kept for later starts, and every way the
// video can fail to come.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/adnet/ad_network.h"
#include "game/ads/mob_ads_network.h"
#include "game/ads/rewarded_video_script.h"
#include "tests/game/flow_statics.h"
#include "tests/harness/harness.h"

namespace {
// Plays the rewarded-video flow through the real scenes: press a badge, answer Yes, let time run,
// close the ad, then read buttons, badges, titles and stored preferences. The harness supplies a
// simulated ad network whose options decide whether a video loads and shows. The Rewarded fixture
// holds the shared steps, and its subclasses change the network or add parameters. open() has to
// come first, because it loads the scene and starts the ad service that the later steps depend on.
constexpr const char* kStages = "2. Selection Scene";
constexpr const char* kChips = "7. PotatoSelection";
constexpr const char* kFactoryBadge = "FactoryStage/VideoBadge";

// The defaults describe a network where things go well: online, each request filled, no failure to
// show. Tests override only what they want to break. The latency of 0.2 s is what the waits after
// loading and closing have to outlast.
test::Harness::Options network(bool online = true, double fill = 1, double failShow = 0, std::string prefs = "") {
  test::Harness::Options o;
  o.online = online;
  o.ads.latency = 0.2;
  o.ads.fill = fill;
  o.ads.failShow = failShow;
  o.prefsPath = std::move(prefs);
  return o;
}

class Rewarded : public ::testing::Test {
 protected:
  explicit Rewarded(test::Harness::Options o = network()) : h(std::move(o)) {}
  void SetUp() override { test::resetFlowStatics(); }
  void TearDown() override {
    test::resetFlowStatics();
    // A test that stops at a failed assertion with a video on screen could otherwise pass a
    // changed time scale on to the next test.
    engine::Time::setTimeScale(1);
  }
  // The scene as reached from the main menu, which has started the ad service.
  void open(const char* scene) {
    ASSERT_TRUE(h.load(scene)) << h.error();
    // The step comes before the ad service is used, so that the scene's scripts have started by
    // the time instance is called.
    h.step();
    MobAdsNetwork::instance->InitializeAds();
    // Three times the latency, so a video that can load is ready before a badge is pressed.
    h.run(0.6f);
  }
  bool shown(const std::string& path) { return h.get(path).activeInTree(); }
  bool clickable(const std::string& path) { return h.get(path).button()->interactable; }
  // Takes the flow as far as Yes and no further. What follows, a video or a notice, depends on the
  // network, so the calling test checks it.
  void askFor(const std::string& badge) {
    ASSERT_TRUE(h.click(badge));
    ASSERT_TRUE(shown("VideoAdPopUp"));
    ASSERT_TRUE(h.click("VideoAdPopUp/YesButton"));
  }
  // The ad lies over the scene and is not one of its objects, so it is closed by a tap at a screen
  // position and not by a path.
  void closeAd() { h.tapScreen(h.ads().screen().closeButton().center()); }
  // The title, its animation, the stage button and the badge must change together; the badge is
  // the opposite of the rest, shown only while the factory is locked.
  void expectFactory(bool open) {
    EXPECT_EQ(h.get("FactoryTitle").sprite()->tint.a, open ? 1.0f : 0.0f);
    EXPECT_EQ(h.get("FactoryTitle").animator()->enabled, open);
    EXPECT_EQ(clickable("FactoryStage"), open);
    EXPECT_EQ(shown(kFactoryBadge), !open);
  }
  test::Harness h;
};

TEST_F(Rewarded, TheFactoryOpensOnlyAfterTheWholeVideo) {
  open(kStages);
  expectFactory(false);
  ASSERT_TRUE(h.click(kFactoryBadge));
  EXPECT_TRUE(shown("VideoAdPopUp"));
  EXPECT_FALSE(clickable(kFactoryBadge)) << "no second question while one is up";
  ASSERT_TRUE(h.click("VideoAdPopUp/YesButton"));
  ASSERT_NE(h.ads().front(), nullptr);
  // The reward falls between 4.5 s and 5.2 s of play: still locked at the first check, open at the
  // second. It comes while the ad is on screen, before closeAd().
  h.run(4.5f);
  expectFactory(false);
  h.run(0.7f);
  expectFactory(true);
  EXPECT_FALSE(shown("VideoAdPopUp"));
  EXPECT_EQ(engine::Prefs::getInt("DoorUnlocked"), 1);
  closeAd();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// Does without the fixture, because each run needs a harness of its own and both must share one
// preferences file.
TEST(RewardedRestart, AnUnlockedFactoryIsOpenInTheNextRunOfTheGame) {
  std::string prefs =
      (std::filesystem::temp_directory_path() / ("spud-rewarded-" + std::to_string(::getpid()) + ".json")).string();
  // A file left behind by an earlier process with the same id would make the first run start
  // unlocked.
  std::filesystem::remove(prefs);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "first run" : "next run");
    // Statics would survive from one harness to the next within this process. Clearing them leaves
    // the file as the only thing that can carry the unlock over.
    test::resetFlowStatics();
    test::Harness h(network(true, 1, 0, prefs));
    ASSERT_TRUE(h.load(kStages)) << h.error();
    h.step();
    EXPECT_EQ(h.get(kFactoryBadge).activeInTree(), run == 0);
    EXPECT_EQ(h.get("FactoryStage").button()->interactable, run == 1);
    if (run == 0) {
      MobAdsNetwork::instance->InitializeAds();
      h.run(0.6f);
      ASSERT_TRUE(h.click(kFactoryBadge));
      ASSERT_TRUE(h.click("VideoAdPopUp/YesButton"));
      // Long enough for the reward, which is given by 5.2 s, so the unlock is stored before the ad
      // is closed and the harness goes.
      h.run(5.2f);
      h.tapScreen(h.ads().screen().closeButton().center());
    }
  }
  test::resetFlowStatics();
  std::filesystem::remove(prefs);
}

TEST_F(Rewarded, AVideoClosedBeforeItsEndUnlocksNothingAndTheQuestionStaysForAnotherTry) {
  open(kStages);
  askFor(kFactoryBadge);
  h.run(3.0f);
  closeAd();
  // Longer than the 0.2 s latency, so the replacement video has loaded by the time the badge is
  // pressed again at the end.
  h.run(0.5f);
  expectFactory(false);
  EXPECT_TRUE(shown("VideoAdPopUp")) << "the player answers again";
  // Asks for the key itself and not its value: a closed video must write nothing at all, not even
  // a 0.
  EXPECT_FALSE(engine::Prefs::hasKey("DoorUnlocked"));
  ASSERT_TRUE(h.click("VideoAdPopUp/NoButton"));
  EXPECT_FALSE(shown("VideoAdPopUp"));
  EXPECT_TRUE(clickable(kFactoryBadge));
  askFor(kFactoryBadge);
  EXPECT_NE(h.ads().front(), nullptr) << "a new video was loaded after the close";
}

TEST_F(Rewarded, InTheChipsSceneOneUnlockLeavesTheOtherStyleLockedButItsBadgeUsable) {
  open(kChips);
  for (const char* style : {"TortillaChips", "RoundChips"}) {
    EXPECT_FALSE(clickable(style)) << style;
    EXPECT_TRUE(shown(std::string(style) + "/VideoBadge"));
  }
  EXPECT_TRUE(clickable("PotatoSticks"));
  EXPECT_EQ(h.get("Titles/TortillaChipsTitle").uiImage()->color.a, 0.5f);
  askFor("TortillaChips/VideoBadge");
  // While the question for one style is up, the other style's badge is blocked too; it must come
  // back once the video is over.
  EXPECT_FALSE(clickable("RoundChips/VideoBadge"));
  h.run(5.2f);
  closeAd();
  EXPECT_TRUE(clickable("TortillaChips"));
  EXPECT_FALSE(shown("TortillaChips/VideoBadge"));
  EXPECT_EQ(h.get("Titles/TortillaChipsTitle").uiImage()->color.a, 1.0f);
  EXPECT_EQ(engine::Prefs::getInt("TortillaChips"), 1);
  EXPECT_FALSE(clickable("RoundChips"));
  EXPECT_TRUE(clickable("RoundChips/VideoBadge"));
  EXPECT_FALSE(engine::Prefs::hasKey("RoundChips"));

  // Loading the scene again builds new objects, so the open style has to be restored from what was
  // stored.
  ASSERT_TRUE(h.load(kChips)) << h.error();
  h.step();
  EXPECT_TRUE(clickable("TortillaChips")) << "shown at a later start";
  EXPECT_FALSE(clickable("RoundChips"));
}

// A press that leaves the scene begins its fade; a badge and the question's Yes pressed
// during that fade must not start a video whose reward would call into the scene after it
// is gone.
struct Leaving {
  // The fields are the label for the test name, the scene, the button that leaves it, and the
  // badge pressed during the fade.
  const char* name;
  const char* scene;
  const char* leave;
  const char* badge;
};
class RewardedLeaving : public Rewarded, public ::testing::WithParamInterface<Leaving> {};

TEST_P(RewardedLeaving, DuringTheFadeOfASceneChangeNoBadgeAsksForAVideo) {
  const Leaving& c = GetParam();
  open(c.scene);
  ASSERT_TRUE(h.click(c.leave));
  h.run(0.2f);
  ASSERT_EQ(h.sceneName(), c.scene) << "still fading";
  // The click itself must land, or the closed pop-up below would prove nothing about the badge.
  ASSERT_TRUE(h.click(c.badge));
  EXPECT_FALSE(shown("VideoAdPopUp"));
  ASSERT_NE(h.find("VideoAdPopUp/YesButton"), nullptr);
  EXPECT_FALSE(h.click("VideoAdPopUp/YesButton")) << "hidden with its pop-up";
  EXPECT_EQ(h.ads().front(), nullptr);
  ASSERT_TRUE(h.runUntil([&] { return h.sceneName() != c.scene; }, 3.0f));
  // A full video pays out within 5.2 s, so 6 s would bring to light the reward of one started by
  // mistake.
  h.run(6.0f);
  EXPECT_FALSE(engine::Prefs::hasKey("DoorUnlocked"));
  EXPECT_FALSE(engine::Prefs::hasKey("TortillaChips"));
}

INSTANTIATE_TEST_SUITE_P(Scenes, RewardedLeaving,
                         ::testing::Values(Leaving{"Stages", kStages, "FarmStage", kFactoryBadge},
                                           Leaving{"ChipsStyles", kChips, "PotatoSticks", "TortillaChips/VideoBadge"}),
                         [](const auto& c) { return std::string(c.param.name); });

// A video still running when the scene is gone (the scene was replaced under it): the
// reward it earns is stored all the same, and nothing reaches the freed script.
TEST_F(Rewarded, AVideoThatOutlivesItsSceneStoresItsRewardAndCallsNothingElseBack) {
  open(kStages);
  askFor(kFactoryBadge);
  ASSERT_NE(h.ads().front(), nullptr);
  ASSERT_TRUE(h.load(kChips)) << h.error();
  h.run(6.0f);
  EXPECT_EQ(engine::Prefs::getInt("DoorUnlocked"), 1);
  EXPECT_FALSE(engine::Prefs::hasKey("TortillaChips"));
  closeAd();
  EXPECT_EQ(h.ads().front(), nullptr);
}

// Yes let go in the very frame the back key leaves the stage selection: the scene goes
// under the video, and the reward the video earns is kept for the next visit.
// Yes released in the frame of a back press: the back key answers the question (no), so
// no video starts and nothing is lost. A scene that goes while the video plays still
// keeps the reward once earned.
TEST_F(Rewarded, YesReleasedWithTheBackKeyStillKeepsTheReward) {
  open(kStages);
  ASSERT_TRUE(h.click(kFactoryBadge));
  engine::Vec2 yes = h.get("VideoAdPopUp/YesButton").position().xy();
  h.press(yes);
  h.input().pending.push_back({engine::InputEvent::Kind::PointerUp, h.toScreen(yes)});
  h.input().pending.push_back({engine::InputEvent::Kind::BackDown, {}});
  h.step();
  h.input().pending.push_back({engine::InputEvent::Kind::BackUp, {}});
  h.run(0.5f);
  EXPECT_FALSE(shown("VideoAdPopUp")) << "back answered the question";
  EXPECT_EQ(h.ads().front(), nullptr) << "and its no started no video";
  EXPECT_EQ(h.sceneName(), kStages);

  askFor(kFactoryBadge);
  ASSERT_TRUE(h.runUntil([&] { return h.ads().front() != nullptr; }, 2.0f));
  ASSERT_TRUE(h.load("1. MainMenu Scene")) << h.error();
  ASSERT_NE(h.ads().front(), nullptr) << "the video plays on over the next scene";
  h.run(5.5f);
  closeAd();
  EXPECT_EQ(engine::Prefs::getInt("DoorUnlocked"), 1);
  ASSERT_TRUE(h.load(kStages)) << h.error();
  h.step();
  expectFactory(true);
}

class RewardedOffline : public Rewarded {
 protected:
  // The options go through the constructor because the harness is built from them before SetUp
  // runs.
  RewardedOffline() : Rewarded(network(false)) {}
};

TEST_F(RewardedOffline, WithoutInternetTheNoInternetNoticeComesAndNothingIsStored) {
  open(kStages);
  askFor(kFactoryBadge);
  EXPECT_FALSE(shown("VideoAdPopUp"));
  ASSERT_TRUE(shown("NoInternetPopUp"));
  EXPECT_EQ(h.ads().front(), nullptr);
  ASSERT_TRUE(h.click("NoInternetPopUp/OKButton"));
  EXPECT_FALSE(shown("NoInternetPopUp"));
  EXPECT_TRUE(clickable(kFactoryBadge));
  expectFactory(false);
  EXPECT_FALSE(engine::Prefs::hasKey("DoorUnlocked"));
}

// Both figures go straight to the network: fill 0 means no video ever loads, while fill 1 with
// failShow 1 means one loads and then fails when it should appear.
struct Failure {
  const char* name;
  double fill, failShow;
};

class RewardedFailure : public Rewarded, public ::testing::WithParamInterface<Failure> {
 protected:
  // GetParam() may be used this early because it is static and gtest sets the parameter before it
  // builds the fixture.
  RewardedFailure() : Rewarded(network(true, GetParam().fill, GetParam().failShow)) {}
};

TEST_P(RewardedFailure, NoVideoBringsTheNotAvailableNoticeAndPlayGoesOn) {
  open(kStages);
  askFor(kFactoryBadge);
  h.run(0.2f);
  EXPECT_EQ(h.ads().front(), nullptr);
  EXPECT_FALSE(shown("VideoAdPopUp"));
  ASSERT_TRUE(shown("RewardedVideoNotAvailablePopUp"));
  // Time must run normally behind the notice, even where the video failed only on being shown.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  ASSERT_TRUE(h.click("RewardedVideoNotAvailablePopUp/OKButton"));
  EXPECT_FALSE(shown("RewardedVideoNotAvailablePopUp"));
  EXPECT_TRUE(clickable(kFactoryBadge));
  EXPECT_TRUE(clickable("FarmStage")) << "the farm is there to play";
  EXPECT_FALSE(engine::Prefs::hasKey("DoorUnlocked"));
}

INSTANTIATE_TEST_SUITE_P(Ways, RewardedFailure,
                         ::testing::Values(Failure{"NotLoaded", 0, 0}, Failure{"FailsToShow", 1, 1}),
                         [](const auto& c) { return std::string(c.param.name); });

// A tap on a locked picture, away from its badge, asks the badge's question, and its
// Yes brings the video as the badge's does.
struct LockedPicture {
  const char* name;
  const char* scene;
  const char* picture;
};
class RewardedLockedPicture : public Rewarded, public ::testing::WithParamInterface<LockedPicture> {};

TEST_P(RewardedLockedPicture, ATapOnItAsksTheBadgesQuestion) {
  const LockedPicture& c = GetParam();
  open(c.scene);
  ASSERT_FALSE(clickable(c.picture));
  h.tapAt(h.get(c.picture).position().xy());
  ASSERT_TRUE(shown("VideoAdPopUp")) << "the locked picture answered nothing";
  EXPECT_FALSE(clickable(std::string(c.picture) + "/VideoBadge"));
  ASSERT_TRUE(h.click("VideoAdPopUp/NoButton"));
  EXPECT_FALSE(shown("VideoAdPopUp"));
  h.tapAt(h.get(c.picture).position().xy());
  ASSERT_TRUE(h.click("VideoAdPopUp/YesButton"));
  EXPECT_NE(h.ads().front(), nullptr) << "the video the badge would bring";
  EXPECT_EQ(h.sceneName(), c.scene);
}

INSTANTIATE_TEST_SUITE_P(Scenes, RewardedLockedPicture,
                         ::testing::Values(LockedPicture{"Factory", kStages, "FactoryStage"},
                                           LockedPicture{"Tortilla", kChips, "TortillaChips"}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
