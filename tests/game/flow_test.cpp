// The way between scenes as a player meets it: the loading screen and its bar, the ad
// scene, the fader, the scene-change buttons, the ads bookkeeping and the sound manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "engine/scene/scene_catalogue.h"
#include "game/audio/sound_manager.h"
#include "game/flow/animation_script.h"
#include "game/flow/easy_carry.h"
#include "game/flow/screen_fader.h"
#include "game/menus/select_chips.h"
#include "game/stations/cutting/handle_rotation.h"
#include "game/stations/washing/cleaning_script.h"
#include "tests/game/fake_ads.h"
#include "tests/game/flow_statics.h"
#include "tests/harness/harness.h"

namespace {
namespace fs = std::filesystem;

// Every test gets a fresh harness from gtest, but the game's statics live as long as the process.
// SetUp therefore resets them before the test body, or a scene number or armed ad from one test
// would steer the next.
class Flow : public ::testing::Test {
 protected:
  void SetUp() override { test::resetFlowStatics(); }

  LoadingScene* loading() { return h.script<LoadingScene>("Main Camera"); }
  // Looks the bar up anew on each call, so it stays right after the loading screen is loaded
  // again. Don't hold the reference across a scene change.
  engine::UIImage& bar() { return *h.get("Canvas/BarBack/LoadingBar").uiImage(); }
  std::string percentage() { return h.get("Canvas/PercentageText").uiText()->text; }
  // Counts matching log lines, not occurrences: each find result adds 0 or 1. The log runs on
  // through later loads, so a test that loads several times compares the count before and after.
  int logCount(const std::string& fragment) const {
    int n = 0;
    for (auto& l : h.log()) n += l.find(fragment) != std::string::npos;
    return n;
  }
  /// Leaves only the loading screen in the catalogue, so every other number is unshipped.
  void shipOnlyTheLoadingScreen() {
    // The catalogue must be emptied first, since addFile only adds. The loading scene's own file
    // then goes back in, and any other scene number has a name but no file behind it.
    engine::SceneCatalogue::clear();
    std::string err;
    ASSERT_TRUE(engine::SceneCatalogue::addFile("LoadingScene",
                                                (fs::path(SPUD_DATA_DIR) / "flow/loading.scene.json").string(), err))
        << err;
  }

  test::Harness h;
};

// The first tenth comes at about 0.17 s and the full bar at 3.17 s, so the nine tenths between
// take 3 s, a third of a second apiece. The loop's 400 frames at 60 a second are about 6.7 s,
// ample for the load to follow.
TEST_F(Flow, BarFillsInTenthsAndActsOnceTheFrameAfterItIsFull) {
  LoadingScene::SceneNumber = 12;
  ASSERT_TRUE(h.load("LoadingScene")) << h.error();
  // Accepts 0, 10 to 90 in tens, and 100. A text such as "Loading: 15%" or "Loading: 05%" fails,
  // which pins the bar's text to whole tenths.
  const std::regex tens(R"(Loading: (0|[1-9]0|100)%)");
  double tenPercentAt = -1, fullAt = -1, leftAt = -1;
  for (int frame = 1; frame <= 400 && leftAt < 0; ++frame) {
    h.step();
    double t = engine::Time::time();
    // The scene is checked before the text and the bar are read, because both belong to the
    // loading screen and are replaced with it.
    if (h.sceneName() != "LoadingScene") {
      leftAt = t;
      break;
    }
    std::string text = percentage();
    EXPECT_TRUE(std::regex_match(text, tens)) << "frame " << frame << " shows \"" << text << "\"";
    // A time of -1 means "not seen yet", so each moment is recorded at its first crossing only. If
    // one never comes, the -1 stays and the expectations after the loop fail.
    if (tenPercentAt < 0 && bar().fill >= 0.1f) tenPercentAt = t;
    if (fullAt < 0 && bar().fill >= 1.0f) {
      fullAt = t;
      EXPECT_FALSE(loading()->barFilled) << "the full-bar actions wait for the next frame";
      EXPECT_EQ(text, "Loading: 100%");
    }
  }
  EXPECT_NEAR(tenPercentAt, 0.17, 0.02);
  EXPECT_NEAR(fullAt, 3.17, 0.04);
  EXPECT_NEAR(leftAt - fullAt, 1.0 / 60, 1e-4) << "the load starts in the frame after the bar is full";
  EXPECT_EQ(h.sceneName(), "Fb Ad");
  EXPECT_EQ(logCount("loading screen: scene number 12"), 1);
}

// Ten seconds is far more than the 3.17 s the bar needs at normal frame rate, so a single frame
// has to pass all the tenths. Even then the full-bar actions may not run in that same frame:
// barFilled and the ad wait for the second one.
TEST_F(Flow, AVeryLongFrameFillsTheBarAtOnceAndTheActionsRunOnceAFrameLater) {
  engine::Time::setMaxFrame(0);
  auto ad = std::make_shared<test::CountingAd>();
  MobAdsNetwork::interstitial = ad;
  GameManager::showAds = true;
  LoadingScene::SceneNumber = 13;  // outside the catalogue: the screen stays to be watched
  ASSERT_TRUE(h.load("LoadingScene")) << h.error();
  h.engine().frame(10.0f);
  EXPECT_EQ(bar().fill, 1.0f);
  EXPECT_EQ(percentage(), "Loading: 100%");
  EXPECT_FALSE(loading()->barFilled);
  EXPECT_EQ(ad->shows, 0);
  h.engine().frame(10.0f);
  EXPECT_TRUE(loading()->barFilled);
  // Two more seconds on the full bar would expose an action that repeats each frame. The ad count
  // and the log line must both still be one.
  h.run(2.0f);
  EXPECT_EQ(ad->shows, 1);
  EXPECT_EQ(logCount("scene number 13 is outside the catalogue"), 1);
  EXPECT_EQ(h.sceneName(), "LoadingScene");
}

TEST_F(Flow, TimeScaleZeroFreezesTheBarButTheFadeEndsInRealTime) {
  ASSERT_TRUE(h.load("LoadingScene")) << h.error();
  // Half a second is chosen to land in the middle of both: past the first tenth at 0.17 s, so the
  // bar has something to hold, and before the fade is over, so the veil is still partly dark.
  h.run(0.5f);
  float fill = bar().fill, a = ScreenFader::instance->a;
  ASSERT_GT(fill, 0.0f);
  ASSERT_GT(a, 0.0f);
  engine::Time::setTimeScale(0);
  h.run(5.0f);
  EXPECT_EQ(bar().fill, fill);
  // A pop-up that freezes the game is not left under a half-dark veil.
  EXPECT_EQ(ScreenFader::instance->a, 0.0f);
  EXPECT_EQ(h.sceneName(), "LoadingScene");
}

TEST_F(Flow, SceneTwelveLeadsThroughTheLoadingScreenToTheAdSceneAndOnToTheSelection) {
  LoadingScene::SceneNumber = 12;
  ASSERT_TRUE(h.load("LoadingScene")) << h.error();
  // The bar is full at about 3.17 s and the load follows a frame later, so 4 s leaves a small
  // margin without hiding a bar that has become much slower.
  ASSERT_TRUE(h.runUntilScene("Fb Ad", 4.0f));
  double enteredAd = engine::Time::time();
  EXPECT_EQ(h.get("ScreenFader").script<ScreenFader>()->a, 1.0f) << "a new scene starts covered";
  ASSERT_NE(h.script<LoadingAdScript>("Main Camera"), nullptr);
  // Read the script afresh each frame: the frame its bar fills may also replace the scene.
  auto filled = [&] {
    // The scene name is tested before the script is used, and the script for null, so the lambda
    // is also true if the scene has already moved on. A pointer kept from an earlier frame could
    // outlive its scene.
    auto* ad = h.script<LoadingAdScript>("Main Camera");
    return h.sceneName() != "Fb Ad" || (ad && ad->barFilled);
  };
  ASSERT_TRUE(h.runUntil(filled, 3.0f));
  EXPECT_NEAR(engine::Time::time() - enteredAd, 1.6, 0.05) << "the ad scene's bar is the short one";
  // What follows depends on whether the selection scene is in the catalogue. If it is, one more
  // frame must bring it up; otherwise the ad scene has to log once and stay.
  if (engine::SceneCatalogue::fileOf("2. Selection Scene")) {
    h.step();
    EXPECT_EQ(h.sceneName(), "2. Selection Scene");
  } else {
    EXPECT_EQ(logCount("ad scene: bar full, going to \"2. Selection Scene\" is not shipped"), 1);
    // The fragment counted after this wait is also part of the longer line checked just above. A
    // total of one therefore proves that two more seconds brought no second attempt.
    h.run(2.0f);
    EXPECT_EQ(h.sceneName(), "Fb Ad");
    EXPECT_EQ(logCount("\"2. Selection Scene\" is not shipped"), 1);
  }
}

TEST_F(Flow, ANumberWithoutAShippedSceneStaysOnTheFullBarWithOneLogLine) {
  shipOnlyTheLoadingScreen();
  ASSERT_TRUE(h.load("LoadingScene")) << h.error();  // no request yet: number 0
  // Six seconds is nearly three past the full bar, time enough for a repeated log line or a
  // needless fade to black to show.
  h.run(6.0f);
  EXPECT_EQ(h.sceneName(), "LoadingScene");
  EXPECT_EQ(bar().fill, 1.0f);
  EXPECT_EQ(logCount("scene number 0 \"1. MainMenu Scene\" is not shipped; staying here"), 1);
  EXPECT_LT(ScreenFader::instance->a, 0.01f) << "the full bar stays in sight, not a black screen";
}

// The 20 % point writes its line on the way to the farm, the claw and the chips selection
// whether a button asked or not; on the way elsewhere only after a button, whose flag it
// then clears.
TEST_F(Flow, TheTwentyPercentLineComesOnTheWayToTheFarmTheClawAndTheChipsSelectionOrAfterAButton) {
  // One row of the table: the scene number asked for, whether a button asked, the log line
  // expected at 20 % and the state of the button flag afterwards.
  struct Case {
    int number;
    bool button;
    const char* line;  // none: nullptr
    bool buttonFlagAfter;
  };
  const Case cases[] = {
      {2, false, "loading: 20% reached", false},
      {4, false, "loading: 20% reached", false},
      {6, false, "loading: 20% reached", false},
      {2, true, "loading: 20% reached", true},
      {3, false, nullptr, false},
      {7, false, nullptr, false},
      {3, true, "20% reached after a button", false},
      {11, true, "20% reached after a button", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scene number " + std::to_string(c.number) + (c.button ? " after a button" : ""));
    // SetUp runs once for the whole test, so each row needs its own reset, or the flags left by
    // the row before would decide this one.
    test::resetFlowStatics();
    // The log still holds the lines of earlier rows, so both counts are taken before the load and
    // the checks below look at the difference.
    const int lines = logCount("20% reached"), theLine = c.line ? logCount(c.line) : 0;
    LoadingScene::SceneNumber = c.number;
    LoadingScene::showVideoAd = c.button;
    ASSERT_TRUE(h.load("LoadingScene")) << h.error();
    h.run(1.0f);  // past 20 %, before the full bar
    ASSERT_GE(bar().fill, 0.2f);
    // The short fragment matches both kinds of line, so this check also catches an extra line of
    // the other kind, or any line at all in a row that expects none. The next check settles which
    // one was written.
    EXPECT_EQ(logCount("20% reached") - lines, c.line ? 1 : 0);
    if (c.line) {
      EXPECT_EQ(logCount(c.line) - theLine, 1);
    }
    EXPECT_EQ(loading()->interstitialLoaded, c.line != nullptr);
    EXPECT_EQ(LoadingScene::showVideoAd, c.buttonFlagAfter);
  }
}

// Whatever a run left in the statics that outlive scenes, the next run starts each at the
// value it is declared with: flags, the loading screen's number, a station's, the crank's
// count, the ad service's ads, easy carry forced on, the animation events' hooks.
TEST_F(Flow, ANewRunStartsEveryKeptStaticAtItsDeclaredValue) {
  // Each static is first set to something other than its declared value, otherwise a reset that
  // skipped it would go unnoticed. No scene is loaded, so nothing but resetRunStatics can put the
  // values back.
  GameManager::showPopUp = false;
  GameManager::skip = false;
  GameManager::isBannerHide = true;
  LoadingScene::SceneNumber = 7;
  SelectChips::choice = 2;
  handleRotation::count = 9;
  CleaningScript::full = true;
  MobAdsNetwork::interstitial = std::make_shared<test::CountingAd>();
  EasyCarry::force(true);
  AnimationScript::onPlantGrown = [] {};
  AnimationScript::onWaterFilled = [] {};
  resetRunStatics();
  EXPECT_TRUE(GameManager::showPopUp);
  EXPECT_TRUE(GameManager::skip);
  EXPECT_FALSE(GameManager::isBannerHide);
  EXPECT_EQ(LoadingScene::SceneNumber, 0);
  EXPECT_EQ(SelectChips::choice, 0);
  EXPECT_EQ(handleRotation::count, 0);
  EXPECT_FALSE(CleaningScript::full);
  EXPECT_EQ(MobAdsNetwork::interstitial, nullptr);
  EXPECT_FALSE(EasyCarry::on()) << "forced on by the run before";
  EXPECT_FALSE(AnimationScript::onPlantGrown);
  EXPECT_FALSE(AnimationScript::onWaterFilled);
}

TEST_F(Flow, OneInterstitialPerArmedFlag) {
  auto ad = std::make_shared<test::CountingAd>();
  MobAdsNetwork::interstitial = ad;
  // Number 13 is outside the catalogue, so the loading screen never gives way to another scene and
  // the ad count can be read at leisure after the bar is full.
  LoadingScene::SceneNumber = 13;
  // One whole visit to the loading screen. The requested load takes effect in the next step, and 4
  // s then carries the bar past full at 3.17 s and through the actions a frame later.
  auto loadingScreen = [&] {
    engine::loadScene("LoadingScene");
    h.step();
    ASSERT_EQ(h.sceneName(), "LoadingScene");
    h.run(4.0f);
  };
  ASSERT_TRUE(h.load("LoadingScene")) << h.error();
  h.run(4.0f);
  EXPECT_EQ(ad->shows, 0) << "nothing armed";

  GameManager::showAds = true;
  loadingScreen();
  EXPECT_TRUE(h.get("Canvas/AdsText").activeOwn()) << "the notice shows while armed";
  EXPECT_EQ(ad->shows, 1);
  EXPECT_FALSE(GameManager::showAds);

  loadingScreen();
  EXPECT_EQ(ad->shows, 1) << "a second loading screen right after shows none";
  EXPECT_FALSE(h.get("Canvas/AdsText").activeOwn());

  ad->loaded = false;  // still loading when the bar is full: lost, not queued
  GameManager::showAds = true;
  loadingScreen();
  // The ad becomes ready only after its chance has passed. Neither the extra second on this screen
  // nor another visit may show it, because the flag has to be armed again first.
  ad->loaded = true;
  h.run(1.0f);
  loadingScreen();
  EXPECT_EQ(ad->shows, 1);

  h.platform().online = false;
  GameManager::showAds = true;
  loadingScreen();
  EXPECT_FALSE(h.get("Canvas/AdsText").activeOwn()) << "offline no ad is said to come";
  EXPECT_EQ(ad->shows, 1);
}

// A row holds the two flags before the load, how many times the loading screen opens, and the
// banner requests and hidden flag expected at the end.
struct BannerCase {
  const char* name;
  bool skip, hidden;
  int loadingScreens;
  int shows;
  bool hiddenAfter;
};

TEST_F(Flow, TheLoadingScreenShowsTheBannerOnlyWhenItWasHiddenAfterTheMainMenu) {
  const BannerCase cases[] = {
      {"before the main menu a hidden banner stays hidden", true, true, 1, 0, true},
      {"after the main menu a hidden banner comes back", false, true, 1, 1, false},
      {"a banner that is not hidden is never asked for", false, false, 1, 0, false},
      {"two banner-wanting scenes in a row ask once", false, true, 2, 1, false},
  };
  for (const BannerCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::resetFlowStatics();
    // A new banner for each row starts its count at zero, so the expected number of shows needs no
    // subtraction.
    auto banner = std::make_shared<test::CountingBanner>();
    MobAdsNetwork::bannerView = banner;
    GameManager::skip = c.skip;
    GameManager::isBannerHide = c.hidden;
    LoadingScene::SceneNumber = 13;
    // With two visits, the first shows the banner and clears isBannerHide. The second finds it
    // clear and must not ask again, hence one show for two loads.
    for (int i = 0; i < c.loadingScreens; ++i) {
      ASSERT_TRUE(h.load("LoadingScene")) << h.error();
      h.step();
    }
    EXPECT_EQ(banner->shows, c.shows);
    EXPECT_EQ(GameManager::isBannerHide, c.hiddenAfter);
  }
}

class Buttons : public Flow {
 protected:
  void SetUp() override {
    // The base SetUp has to run first, so that the button scene starts from reset statics. If an
    // ASSERT here fails, gtest skips the test body, and no button is clicked in a half-prepared
    // scene.
    Flow::SetUp();
    ASSERT_TRUE(h.loadFile(SPUD_TESTS_DIR "/game/fixtures/buttons.scene.json")) << h.error();
    h.run(1.5f);
    ASSERT_EQ(ScreenFader::instance->a, 0.0f) << "uncovered after 1.25 s";
  }
  /// Clicks and returns the fader's opacity in the last frame before the scene changed,
  /// and the real time from the click to the change.
  std::pair<float, double> clickAndWaitForTheLoad(const std::string& button) {
    EXPECT_TRUE(h.click(button));
    EXPECT_TRUE(h.get("Burst").particles()->isPlaying()) << "the click bursts";
    double clicked = engine::Time::realTime();
    float a = -1;
    std::string scene = h.sceneName();
    // Gives up after 120 frames, 2 s at 60 a second. The returned time is then far from the 0.8 s
    // the callers expect, so a load that never comes fails there.
    for (int i = 0; i < 120 && h.sceneName() == scene; ++i) {
      // Read before the step, because the step may change the scene, and the new scene's fader
      // already stands at 1. The last value kept is thus the old scene's.
      a = ScreenFader::instance->a;
      h.step();
    }
    return {a, engine::Time::realTime() - clicked};
  }
};

TEST_F(Buttons, TheFadeIsNotCompleteWhenTheButtonLoads) {
  auto [a, waited] = clickAndWaitForTheLoad("NextButton");
  // The fade runs over 1.25 s but the load comes after 0.8 s, so the veil has reached 0.8 / 1.25 =
  // 0.64. One frame adds about 0.013, so the tolerance allows roughly two frames of difference.
  EXPECT_NEAR(a, 0.64f, 0.03f);
  EXPECT_NEAR(waited, 0.8, 0.02);
  EXPECT_EQ(h.sceneName(), "LoadingScene");
  EXPECT_EQ(LoadingScene::SceneNumber, 12);
  EXPECT_TRUE(LoadingScene::showVideoAd);
  EXPECT_EQ(ScreenFader::instance->a, 1.0f) << "the next scene starts covered";
}

// Time frozen by something of the old scene: the fade and the load go on in real seconds,
// and the freeze stays behind with its scene, so the loading screen fills.
TEST_F(Buttons, WithTheTimeScaleAtZeroTheFadeAndTheLoadGoOnInRealSeconds) {
  engine::Time::setTimeScale(0);
  auto [a, waited] = clickAndWaitForTheLoad("NextButton");
  EXPECT_NEAR(a, 0.64f, 0.03f);
  EXPECT_NEAR(waited, 0.8, 0.02);
  EXPECT_EQ(h.sceneName(), "LoadingScene");
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // Two seconds on the new screen is longer than the 1.25 s fade and well past the first tenth of
  // the bar. If the old scene's zero time scale had come along, the bar would still be empty.
  h.run(2.0f);
  EXPECT_GT(bar().fill, 0.0f) << "the bar fills on game time";
  EXPECT_EQ(ScreenFader::instance->a, 0.0f) << "the new scene faded in";
}

TEST_F(Buttons, TheAdButtonGoesStraightToTheAdScene) {
  auto [a, waited] = clickAndWaitForTheLoad("AdButton");
  // The wait after the click is the same 0.8 s as for the other button; only the destination
  // differs, and the video flag stays unset.
  EXPECT_NEAR(waited, 0.8, 0.02);
  EXPECT_EQ(h.sceneName(), "Fb Ad");
  EXPECT_FALSE(LoadingScene::showVideoAd);
}

TEST_F(Flow, SoundManagerOverlapsEffectsAndKeepsOneLoop) {
  ASSERT_TRUE(h.load("LoadingScene")) << h.error();
  SoundManager& sm = *SoundManager::instance;
  const engine::SoundClip click{"common/click"}, chime{"common/complete"}, fanfare{"common/fanfare"};
  sm.PlayEffect(click);
  sm.PlayEffect(chime);
  EXPECT_EQ(h.mixer().countOf("common/click"), 1);
  EXPECT_EQ(h.mixer().countOf("common/complete"), 1);
  // The id of the loop's source is taken before any loop starts. Finding the same id playing after
  // two PlayLoop calls, and again after a stop, shows that loops share one source while effects
  // may overlap.
  int loop = sm.loopSource->sourceId();
  sm.PlayLoop(click);
  sm.PlayLoop(fanfare);
  EXPECT_EQ(h.mixer().heard.back().clip, "common/fanfare");
  EXPECT_TRUE(h.mixer().heard.back().loop);
  EXPECT_TRUE(h.mixer().voicePlaying(loop));
  sm.StopLoop();
  EXPECT_FALSE(h.mixer().voicePlaying(loop));
  // StopLoop must also empty the clip, not just silence the voice. The loop started next has to
  // play on the same source again.
  EXPECT_TRUE(sm.loopSource->clip.empty());
  sm.PlayLoop(chime);
  EXPECT_EQ(h.mixer().heard.back().clip, "common/complete");
  EXPECT_TRUE(h.mixer().voicePlaying(loop));
}

TEST_F(Flow, TheFirstAdServiceOfTheRunStaysAndLaterCopiesVanish) {
  ASSERT_TRUE(h.load("LoadingScene")) << h.error();
  MobAdsNetwork* first = MobAdsNetwork::instance;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->gameObject().kept());
  engine::loadScene("Fb Ad");
  // Gives the requested scene change and the start of its objects time to happen before the
  // services are counted.
  h.step(2);
  EXPECT_EQ(MobAdsNetwork::instance, first);
  int services = 0;
  // Counting over the whole world finds a second service even if the instance pointer still names
  // the first one.
  h.world().forEachObject([&](engine::GameObject& o) { services += o.script<MobAdsNetwork>() != nullptr; });
  EXPECT_EQ(services, 1);

  int fails = 0, successes = 0;
  // Exactly one of the two callbacks must run, and before the call returns. They capture locals of
  // this test by reference, so the check below that failAction is empty again also shows the
  // failure callback isn't kept.
  first->ShowRewardedAd([&] { ++successes; }, [&] { ++fails; });
  EXPECT_EQ(fails, 1) << "no rewarded ad before the service started";
  EXPECT_EQ(successes, 0);
  EXPECT_FALSE(first->failAction);
}

}  // namespace
