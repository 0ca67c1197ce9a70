// The ad service on the simulated network, played through the ad test panel: requests,
// rotation, the rewarded callbacks, failures that never block play, and the pause.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/adnet/ad_network.h"
#include "game/ads/ads_calling_script.h"
#include "game/ads/mob_ads_network.h"
#include "tests/game/flow_statics.h"
#include "tests/harness/harness.h"

namespace {
using engine::adnet::AdKind;

// Each load answers after 0.3 s, and the waits in the tests below are worked out from that. With
// fill 1 loads succeed, with 0 they find no ad; with failShow 1 a loaded ad fails when it is
// shown.
test::Harness::Options network(double fill = 1, double failShow = 0) {
  test::Harness::Options o;
  o.ads.latency = 0.3;
  o.ads.fill = fill;
  o.ads.failShow = failShow;
  return o;
}

class Ads : public ::testing::Test {
 protected:
  // The harness takes its network options when it is built, so a fixture that wants another
  // network has to hand them up through this constructor; SetUp would be too late.
  explicit Ads(test::Harness::Options o = network()) : h(std::move(o)) {}
  void SetUp() override {
    test::resetFlowStatics();
    ASSERT_TRUE(h.load("Ads Test")) << h.error();
    h.step();
    panel = h.script<AdsCallingScript>("Panel");
    ASSERT_NE(panel, nullptr);
  }
  // Ads and the time scale are static and would leak into the next test: one test sets the scale
  // to 0.75, and a test that fails with an ad in front could leave it at 0.
  void TearDown() override {
    test::resetFlowStatics();
    engine::Time::setTimeScale(1);
  }
  // Good only while the service object lives: once it is destroyed, instance is null.
  MobAdsNetwork& service() { return *MobAdsNetwork::instance; }
  // Two steps of 0.3 s make 0.6 s, so 0.8 s leaves a little to spare. A failed ASSERT in here ends
  // this helper, not the test that called it.
  void start() {
    ASSERT_TRUE(h.click("Panel/InitButton"));
    h.run(0.8f);  // initialisation and the first loads, 0.3 s each
  }
  // The units asked for, oldest first.
  std::vector<std::string> units(AdKind kind) {
    std::vector<std::string> out;
    for (auto& r : h.ads().requests())
      if (r.kind == kind) out.push_back(r.unit);
    return out;
  }
  void closeAd() { h.tapScreen(h.ads().screen().closeButton().center()); }
  test::Harness h;
  AdsCallingScript* panel = nullptr;
};

TEST_F(Ads, NothingLoadsBeforeTheServiceStartsAndEveryRequestIsLoggedWithItsKeywords) {
  // Far longer than a load takes, so a request made on waking would be in the log by now.
  h.run(1.0f);
  EXPECT_TRUE(h.ads().requests().empty());
  EXPECT_FALSE(service().initialized);
  start();
  EXPECT_TRUE(service().initialized);
  EXPECT_TRUE(h.ads().pausesWhileAdInFront());
  // Whole lists are compared, so a doubled first request fails as surely as a wrong unit.
  EXPECT_EQ(units(AdKind::Interstitial), std::vector<std::string>{"test-interstitial-unit-a"});
  EXPECT_EQ(units(AdKind::Banner), std::vector<std::string>{"test-banner-unit"});
  EXPECT_EQ(units(AdKind::Rewarded), std::vector<std::string>{"test-rewarded-unit"});
  EXPECT_TRUE(h.logged("ad request: interstitial unit=test-interstitial-unit-a keywords=game extras=npa=1"));
  for (const char* line :
       {"HandleInterstitialLoaded event received", "HandleAdLoaded event received", "RewardedAdLoaded event received"})
    EXPECT_TRUE(h.logged(line)) << line;
  EXPECT_TRUE(MobAdsNetwork::bannerView->isLoaded());

  size_t before = h.ads().requests().size();
  ASSERT_TRUE(h.click("Panel/InitButton"));
  h.run(1.0f);
  EXPECT_EQ(h.ads().requests().size(), before) << "a second start after the first does nothing";
}

TEST_F(Ads, InterstitialsRotateThroughTheUnitsAndPauseTheGameWhileInFront) {
  start();
  // Not 1, so that putting the old scale back can be told from simply resetting it to 1.
  engine::Time::setTimeScale(0.75f);
  std::vector<std::string> shownUnits;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(MobAdsNetwork::interstitial->isLoaded()) << "show " << i;
    // Read before the show, since closing the ad puts the next unit in its place.
    shownUnits.push_back(MobAdsNetwork::interstitial->unitId());
    ASSERT_TRUE(h.click("Panel/InterstitialButton"));
    ASSERT_NE(h.ads().front(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "scaled time stops while the ad is up";
    double t = engine::Time::time();
    h.run(1.0f);
    // Exact equality holds because at scale 0 nothing at all is added to scaled time.
    EXPECT_EQ(engine::Time::time(), t);
    closeAd();
    EXPECT_EQ(h.ads().front(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.75f) << "and comes back as it was";
    // The close asked for the next unit; 0.5 s covers its 0.3 s load, which the next round asserts
    // at its top.
    h.run(0.5f);
  }
  EXPECT_EQ(shownUnits, (std::vector<std::string>{"test-interstitial-unit-a", "test-interstitial-unit-b",
                                                  "test-interstitial-unit-c", "test-interstitial-unit-a"}));
  EXPECT_TRUE(h.logged("HandleInterstitialOpened event received"));
  EXPECT_TRUE(h.logged("HandleInterstitialClosed event received"));
}

TEST_F(Ads, AnInterstitialStillLoadingIsNotShownLaterAndAFullScreenAdTakesEveryInput) {
  start();
  ASSERT_TRUE(h.click("Panel/InterstitialButton"));
  // Closed with no time run after it, so the replacement is still inside its 0.3 s load when the
  // button is clicked again.
  closeAd();
  ASSERT_FALSE(MobAdsNetwork::interstitial->isLoaded()) << "the next unit is on its way";
  ASSERT_TRUE(h.click("Panel/InterstitialButton"));
  // Long enough for that load to finish: a queued request would bring its ad up here, and the
  // click that follows finds one ready.
  h.run(1.0f);
  EXPECT_EQ(h.ads().front(), nullptr) << "a request while loading is lost, not queued";

  ASSERT_TRUE(h.click("Panel/InterstitialButton"));
  ASSERT_NE(h.ads().front(), nullptr);
  size_t requests = h.ads().requests().size();
  h.tapAt(h.get("Panel/RewardedButton").position().xy());
  h.back();
  h.run(0.5f);
  EXPECT_EQ(panel->fails, 0) << "the panel behind never heard the tap";
  EXPECT_EQ(h.ads().front(), nullptr) << "the back key closes the ad";
  EXPECT_GT(h.ads().requests().size(), requests) << "and the next one loads";
}

TEST_F(Ads, ARewardedVideoWatchedToTheEndRunsTheSuccessCallbackOnce) {
  start();
  ASSERT_TRUE(h.click("Panel/RewardedButton"));
  ASSERT_NE(h.ads().front(), nullptr);
  // This and the next run straddle the 5 s mark, at 4.5 s and 5.5 s. The reward comes while the ad
  // is still up, so the close after it must not count a second success or a failure.
  h.run(4.5f);
  EXPECT_EQ(panel->success, 0) << "not before 5 s";
  h.run(1.0f);
  EXPECT_EQ(panel->success, 1);
  closeAd();
  h.run(0.5f);
  EXPECT_EQ(panel->success, 1);
  EXPECT_EQ(panel->fails, 0);
  EXPECT_EQ(h.get("Panel/SuccessCount").uiText()->text, "1");
  EXPECT_EQ(units(AdKind::Rewarded).size(), 2u) << "a new video loads after the close";
  EXPECT_TRUE(h.logged("RewardedAdClosed event received"));
}

TEST_F(Ads, ARewardedVideoClosedEarlyRunsNeitherCallbackAndANewOneLoads) {
  start();
  ASSERT_TRUE(h.click("Panel/RewardedButton"));
  h.run(2.0f);
  closeAd();
  // Together with the 2 s watched this goes well past 5 s, so a reward timer left running after
  // the close would show up as a success.
  h.run(6.0f);
  EXPECT_EQ(panel->success, 0);
  EXPECT_EQ(panel->fails, 0);
  EXPECT_EQ(units(AdKind::Rewarded).size(), 2u);
  EXPECT_TRUE(MobAdsNetwork::rewardedAd->isLoaded());
}

TEST_F(Ads, ARewardedVideoAskedForBeforeTheServiceStartsFailsAtOnce) {
  ASSERT_TRUE(h.click("Panel/RewardedButton"));
  // Checked with no time run since the click: the failure comes within the call itself.
  EXPECT_EQ(panel->fails, 1);
  EXPECT_FALSE(service().failAction) << "no callback is kept";
  // The other buttons are pressed before anything has been requested, and must cope with having no
  // ad to work on.
  ASSERT_TRUE(h.click("Panel/InterstitialButton"));
  ASSERT_TRUE(h.click("Panel/ShowBannerButton"));
  ASSERT_TRUE(h.click("Panel/HideBannerButton"));
  EXPECT_EQ(h.ads().front(), nullptr);
}

// The ads live on in statics after the service goes: none of their events may reach it.
TEST_F(Ads, AServiceThatGoesLeavesEveryEventOfItsAds) {
  start();
  // Taken before the service is destroyed, so that its ads can still be questioned and shown
  // afterwards.
  auto banner = MobAdsNetwork::bannerView;
  auto inter = MobAdsNetwork::interstitial;
  auto rewarded = MobAdsNetwork::rewardedAd;
  ASSERT_TRUE(banner && inter && rewarded);
  // Counts the events that have at least one listener, not the listeners.
  auto heard = [&] {
    int n = 0;
    for (bool listened :
         {!banner->OnAdLoaded.empty(), !banner->OnAdFailedToLoad.empty(), !banner->OnAdOpening.empty(),
          !banner->OnAdClosed.empty(), !banner->OnAdLeftApplication.empty(), !inter->OnAdLoaded.empty(),
          !inter->OnAdFailedToLoad.empty(), !inter->OnAdOpening.empty(), !inter->OnAdClosed.empty(),
          !inter->OnAdLeftApplication.empty(), !inter->OnAdFailedToShow.empty(), !rewarded->OnAdLoaded.empty(),
          !rewarded->OnAdFailedToLoad.empty(), !rewarded->OnAdOpening.empty(), !rewarded->OnAdFailedToShow.empty(),
          !rewarded->OnUserEarnedReward.empty(), !rewarded->OnAdClosed.empty()})
      n += listened;
    return n;
  };
  // Five events of the banner, six of the interstitial and six of the rewarded ad. Without this
  // check the 0 below could pass merely because nothing had ever subscribed.
  EXPECT_EQ(heard(), 17);
  h.get("MobAdsNetwork").destroy();
  h.step();
  ASSERT_EQ(MobAdsNetwork::instance, nullptr);
  EXPECT_EQ(heard(), 0);
  // Plays an ad through with no service there: a listener left behind would log the close, or run
  // on a destroyed object.
  inter->show();
  closeAd();
  h.step();
  EXPECT_FALSE(h.logged("HandleInterstitialClosed event received"));
}

class EmptyNetwork : public Ads {
 protected:
  // Fill 0: the service still starts, but each load ends in "No fill".
  EmptyNetwork() : Ads(network(0)) {}
};

// Without fill a failing unit waits 1, 2, 4 ... up to 60 s (each unit its own) before it is
// asked again, its repeated failure is logged once, and ads come back once fill does.
TEST_F(EmptyNetwork, UnfilledAdsBackOffAndNeverBlockPlay) {
  start();
  h.run(2.0f);
  auto inter = units(AdKind::Interstitial);
  ASSERT_GE(inter.size(), 2u);
  EXPECT_EQ(inter[1], "test-interstitial-unit-b") << "a failing unit is followed by the next";
  EXPECT_EQ(units(AdKind::Banner).size(), 1u) << "a failed banner is not retried";

  ASSERT_TRUE(h.click("Panel/InterstitialButton"));
  ASSERT_TRUE(h.click("Panel/RewardedButton"));
  EXPECT_EQ(h.ads().front(), nullptr);
  EXPECT_EQ(panel->fails, 1) << "a video that is not loaded fails the request";
  EXPECT_TRUE(h.logged("Rewarded ad is not ready yet"));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  h.run(240.0f);
  // Rewarded: 1+2+4+8+16+32+60+60+60 s of waits; the three interstitial units take turns.
  EXPECT_GE(units(AdKind::Rewarded).size(), 8u);
  // By the back-off alone, with 0.3 s for each answer, the requests fall near 0.3, 1.6, 3.9, 8.2,
  // 16.5, 32.8, 65, 125 and 186 s. The tenth would come near 246 s, past the roughly 243 s run so
  // far, so nine are expected and the bounds leave some room.
  EXPECT_LE(units(AdKind::Rewarded).size(), 11u);
  EXPECT_GE(units(AdKind::Interstitial).size(), 16u);
  EXPECT_LE(units(AdKind::Interstitial).size(), 21u);
  auto lines = [&](const std::string& text) {
    return std::count_if(h.log().begin(), h.log().end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_EQ(lines("HandleInterstitialFailedToLoad event received with message: No fill"), 1);
  EXPECT_EQ(lines("RewardedAdFailedToLoad event received with message: No fill"), 1);

  // Changes a copy of the current settings, so the latency stays as it was.
  engine::adnet::AdSettings filled = h.ads().settings();
  filled.fill = 1;
  h.ads().configure(filled);
  // The longest wait is 60 s and the load takes 0.3 s, so 61 s is enough wherever in its wait the
  // unit stands.
  ASSERT_TRUE(h.runUntil([] { return MobAdsNetwork::rewardedAd && MobAdsNetwork::rewardedAd->isLoaded(); }, 61));
  ASSERT_TRUE(h.runUntil([] { return MobAdsNetwork::interstitial && MobAdsNetwork::interstitial->isLoaded(); }, 61));
}

// A video that loaded wipes the slate: fail, fail, load, fail waits the first 1 s again,
// not the 4 s that would come after a third failure in a row. Loads answer in 0.3 s.
TEST_F(EmptyNetwork, AFailureAfterALoadWaitsTheFirstStepAgain) {
  auto fill = [&](double f) {
    engine::adnet::AdSettings s = h.ads().settings();
    s.fill = f;
    h.ads().configure(s);
  };
  // The real time of the first rewarded request after `asked` of them.
  auto requestAfter = [&](size_t asked) {
    EXPECT_TRUE(h.runUntil([&] { return units(AdKind::Rewarded).size() > asked; }, 10)) << "no request came";
    return engine::Time::realTime();
  };
  // Counts at the moment of the call, so it waits for a request that is still to come.
  auto nextRequest = [&] { return requestAfter(units(AdKind::Rewarded).size()); };
  // Not start(): its 0.8 s would run past the first request, which goes out after 0.3 s, and its
  // time would be lost.
  ASSERT_TRUE(h.click("Panel/InitButton"));
  double first = nextRequest();
  double second = nextRequest();
  EXPECT_NEAR(second - first, 0.3 + 1, 0.05) << "no fill, then 1 s";
  fill(1);  // a load's outcome is drawn as it is asked for
  double third = nextRequest();
  EXPECT_NEAR(third - second, 0.3 + 2, 0.05) << "no fill again, then 2 s";
  ASSERT_TRUE(h.runUntil([&] { return h.logged("RewardedAdLoaded event received"); }, 1));

  // Set before the video is closed, because the close asks for the next one immediately and that
  // one has to fail.
  fill(0);
  ASSERT_TRUE(h.click("Panel/RewardedButton"));
  ASSERT_NE(h.ads().front(), nullptr);
  h.run(1.0f);
  // Counted before the close: nextRequest() after it would already include the fourth request and
  // return the time of the fifth.
  size_t asked = units(AdKind::Rewarded).size();
  closeAd();  // early: no reward, and the next video is asked for at once
  double fourth = requestAfter(asked);
  double fifth = nextRequest();
  EXPECT_NEAR(fifth - fourth, 0.3 + 1, 0.05) << "no fill after a load: 1 s again";
}

class ShowFailures : public Ads {
 protected:
  // Loads succeed but each show fails, which sets a failed show apart from an ad that never
  // loaded.
  ShowFailures() : Ads(network(1, 1)) {}
};

TEST_F(ShowFailures, AVideoThatCannotBeShownFailsTheRequestAndTheNextOneLoads) {
  start();
  ASSERT_TRUE(h.click("Panel/RewardedButton"));
  EXPECT_EQ(h.ads().front(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "nothing froze";
  h.run(0.5f);
  EXPECT_EQ(panel->fails, 1);
  EXPECT_EQ(panel->success, 0);
  EXPECT_TRUE(h.logged("RewardedAdFailedToShow event received with message: the ad could not be shown"));
  // The failed show spent the loaded video, so a second request follows the one made at the start.
  EXPECT_EQ(units(AdKind::Rewarded).size(), 2u);

  ASSERT_TRUE(h.click("Panel/InterstitialButton"));
  h.run(0.5f);
  EXPECT_EQ(units(AdKind::Interstitial).back(), "test-interstitial-unit-b") << "a used-up interstitial is replaced";
}

}  // namespace
