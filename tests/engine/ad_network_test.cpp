// The simulated ad network as a game sees an SDK: settings, requests, events that come
// through the queue on real time, the ad in front and its taps.
#include <gtest/gtest.h>

#include "engine/adnet/ad_views.h"
#include "engine/core/time.h"
#include "tests/harness/harness.h"

namespace {
using namespace engine::adnet;

// One settings text and what AdSettings must hold after parsing it. A key the text leaves out
// keeps its default: "latency=0,fill=0.5" still expects failShow 0 and seed 1.
struct SettingsCase {
  const char* text;
  bool ok;
  double latency, fill, failShow;
  uint64_t seed;
};

// A refused text must leave an error message and all four values at their defaults (0.3, 1, 0, 1).
// The nan row matters because comparisons with NaN are false, so a check for "below 0 or above 1"
// would let it through; 1e30 is a whole number but does not fit the 64-bit seed.
TEST(AdSettings, ParsesAnySubsetAndRefusesUnknownKeysAndBadValues) {
  const SettingsCase cases[] = {
      {"", true, 0.3, 1, 0, 1},
      {"latency=0,fill=0.5", true, 0, 0.5, 0, 1},
      {"seed=7,fail-show=1,latency=2.5", true, 2.5, 1, 1, 7},
      {"fill=1.5", false, 0.3, 1, 0, 1},
      {"latency=-1", false, 0.3, 1, 0, 1},
      {"seed=1.5", false, 0.3, 1, 0, 1},
      {"fill=", false, 0.3, 1, 0, 1},
      {"speed=2", false, 0.3, 1, 0, 1},
      {"fill=nan", false, 0.3, 1, 0, 1},
      {"latency=inf", false, 0.3, 1, 0, 1},
      {"seed=1e30", false, 0.3, 1, 0, 1},
  };
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.text);
    AdSettings s;
    std::string error;
    EXPECT_EQ(s.parse(c.text, error), c.ok);
    EXPECT_EQ(error.empty(), c.ok);
    EXPECT_EQ(s.latency, c.latency);
    EXPECT_EQ(s.fill, c.fill);
    EXPECT_EQ(s.failShow, c.failShow);
    EXPECT_EQ(s.seed, c.seed);
  }
}

// Starts each test with a bare scene and a network that has already answered its initialisation,
// so the tests can load ads at once.
class Network : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.loadText(R"({ "scene": "Empty", "objects": [ { "name": "Main Camera" } ] })")) << h.error();
    h.ads().initialize([this] { ++initialised; });
    // The answer comes through a callback, so time has to run before the count is checked; it must
    // have come exactly once.
    h.run(0.5f);
    ASSERT_EQ(initialised, 1);
  }
  // The time scale is static and outlives the fixture: a test that ends at 0 or 0.5 would
  // otherwise slow the next one.
  void TearDown() override { engine::Time::setTimeScale(1); }
  AdRequest request() { return AdRequest::Builder().addKeyword("game").addExtra("npa", "1").build(); }
  test::Harness h;
  int initialised = 0;
};

TEST_F(Network, LoadsAnswerThroughTheQueueAfterTheLatencyOnRealTime) {
  auto ad = std::make_shared<InterstitialAd>("unit-x");
  int loaded = 0;
  // The returned subscription has to be kept in a variable, since dropping it would end the
  // counting.
  auto counting = ad->OnAdLoaded.subscribe([&] { ++loaded; });
  engine::Time::setTimeScale(0);  // real time goes on
  ad->loadAd(request());
  EXPECT_EQ(loaded, 0) << "never inside the call";
  EXPECT_TRUE(h.logged("ad request: interstitial unit=unit-x keywords=game extras=npa=1"));
  ASSERT_EQ(h.ads().requests().size(), 1u);
  EXPECT_EQ(h.ads().requests()[0].request.extra("npa"), "1");
  // 0.25 s is short of the 0.3 s default latency; the further 0.1 s makes 0.35 s, just past it.
  h.run(0.25f);
  EXPECT_EQ(loaded, 0);
  h.run(0.1f);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(ad->isLoaded());
}

// A freeze is the pop-up's that set it and goes with its scene; only an ad still in front
// keeps its own over the next scene, and full speed comes back when it closes.
TEST_F(Network, EverySceneOpensAtFullSpeedButUnderAnAdInFront) {
  const char* next = R"({ "scene": "Next", "objects": [ { "name": "Main Camera" } ] })";
  // No ad is in front here, so loading the next scene must lift the freeze by itself.
  engine::Time::setTimeScale(0);
  ASSERT_TRUE(h.loadText(next)) << h.error();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  auto ad = std::make_shared<InterstitialAd>("unit-x");
  h.ads().setPauseWhileAdInFront(true);
  ad->loadAd(request());
  h.run(0.4f);
  // Three speeds are in play: 0.5 is set by the old scene, the ad then holds the game at 0, and
  // the scene change makes the 0.5 stale. Closing must therefore give 1, not 0.5.
  engine::Time::setTimeScale(0.5f);
  ad->show();
  ASSERT_TRUE(h.loadText(next)) << h.error();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the ad is still in front";
  h.ads().closeFront();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the old scene's speed went with it";
}

TEST_F(Network, TheAdInFrontPausesTheGameAndATimeScaleTheGameSetMeanwhileStays) {
  auto ad = std::make_shared<InterstitialAd>("unit-x");
  h.ads().setPauseWhileAdInFront(true);
  ad->loadAd(request());
  h.run(0.4f);
  ad->show();
  ASSERT_NE(h.ads().front(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // Set while the ad holds the game at 0, this must survive the close, which may not put back the
  // 1 from before the ad.
  engine::Time::setTimeScale(0.5f);
  h.ads().closeFront();
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);

  auto second = std::make_shared<InterstitialAd>("unit-y");
  second->loadAd(request());
  h.run(0.4f);
  // The pause setting is still on from the first ad, so this show takes the speed from 0.5 to 0,
  // and losing the ad must bring back 0.5.
  second->show();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  int closed = 0;
  auto counting = second->OnAdClosed.subscribe([&] { ++closed; });
  // The test holds the sole owning pointer, so the ad is destroyed while in front. The network
  // must then forget it, and no closed event may follow, even after a step.
  second.reset();  // the game let go of it while it was up; the subscription outlives it
  EXPECT_EQ(h.ads().front(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "never left frozen";
  h.step();
  EXPECT_EQ(closed, 0);
}

// An ad leaves the game only through its marked way out, and only when the question
// before leaving lets it; taps elsewhere on it do nothing.
TEST_F(Network, AnAdLeavesOnlyThroughItsOwnButtonAndOnlyPastTheQuestion) {
  AdScreen& screen = h.ads().screen();
  auto banner = std::make_shared<BannerView>("unit-b", AdSize::SmartBanner, AdPosition::Bottom);
  std::vector<std::string> heard;
  auto onOpening = banner->OnAdOpening.subscribe([&] { heard.push_back("opening"); });
  auto onLeft = banner->OnAdLeftApplication.subscribe([&] { heard.push_back("left"); });
  auto onClosed = banner->OnAdClosed.subscribe([&] { heard.push_back("closed"); });
  engine::Vec2 strip = screen.bannerStrip(AdPosition::Bottom).center();
  // Two points on the same banner: the middle of the strip is its body, this one its marked way
  // out. The check further down that the way out does not contain the strip's middle keeps the two
  // taps distinct.
  engine::Vec2 way = screen.bannerVisit(AdPosition::Bottom).center();
  EXPECT_FALSE(screen.catchesPointer(strip)) << "nothing to tap before it loads";
  banner->loadAd(request());
  h.run(0.4f);
  ASSERT_TRUE(screen.catchesPointer(strip)) << "the whole strip is the ad's, dead or alive";
  EXPECT_FALSE(screen.bannerVisit(AdPosition::Bottom).contains(strip));

  h.tapScreen(strip);
  h.tapScreen(way);
  h.step();
  EXPECT_TRUE(heard.empty()) << "the body does nothing, and with nobody to ask the way out stays shut";
  EXPECT_TRUE(h.logged("nothing here asks"));

  bool answer = false;
  int asked = 0, done = 0;
  // The question gets two callbacks: leave, called only on a yes, and over, called once the
  // question has ended, whatever the answer.
  screen.setAskBeforeLeaving([&](std::function<void()> leave, std::function<void()> over) {
    ++asked;
    if (answer) leave();
    over();
    ++done;
  });
  h.tapScreen(way);
  h.step();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(heard.empty()) << "the question said no";
  answer = true;
  h.tapScreen(way);
  h.step();
  // The list was still empty after the refusal, so these three events, in this order, all come
  // from the one accepted tap.
  EXPECT_EQ(heard, (std::vector<std::string>{"opening", "left", "closed"}));
  banner->hide();
  EXPECT_FALSE(screen.catchesPointer(strip));

  auto ad = std::make_shared<InterstitialAd>("unit-x");
  int left = 0;
  auto leaving = ad->OnAdLeftApplication.subscribe([&] { ++left; });
  ad->loadAd(request());
  h.run(0.4f);
  ad->show();
  EXPECT_TRUE(screen.catchesPointer({0.02f, 0.98f})) << "a full-screen ad takes every press";
  h.tapScreen(screen.card().center());
  h.tapScreen(screen.badge().center());
  h.step();
  EXPECT_EQ(left, 0) << "the card's body does nothing";
  // While the question is up the ad steps aside; it comes back when the question ends.
  std::function<void()> pending, over;
  // Both callbacks are kept instead of called, which holds the question open while the test looks
  // at the screen behind it.
  screen.setAskBeforeLeaving([&](std::function<void()> leave, std::function<void()> end) {
    pending = std::move(leave);
    over = std::move(end);
  });
  h.tapScreen(screen.visitButton().center());
  ASSERT_TRUE(pending);
  EXPECT_FALSE(screen.takesAllInput());
  EXPECT_FALSE(screen.catchesPointer(screen.card().center()));
  // Leaving and ending the question are separate calls: the first accounts for the left event, the
  // second lets the ad take input again.
  pending();
  over();
  h.step();
  EXPECT_EQ(left, 1);
  EXPECT_TRUE(screen.takesAllInput());
  EXPECT_NE(h.ads().front(), nullptr) << "only the close button closes it";
  // The handler refers to this test's local variables, while the screen belongs to the harness,
  // which outlives them; it is taken off before they go.
  screen.setAskBeforeLeaving(nullptr);
}

// Goes through both ways of being not loaded: before any load, and after the one show a load
// allows. The successful show in between adds no failure, so the count ends at 2.
TEST_F(Network, AnAdShowsOnceAndAShowOfAnAdNotLoadedFailsWithAMessage) {
  auto ad = std::make_shared<RewardedAd>("unit-r");
  std::vector<std::string> failures;
  auto failing = ad->OnAdFailedToShow.subscribe([&](const std::string& m) { failures.push_back(m); });
  ad->show();
  // Failures too come through the queue, so a step has to pass before the message can be read.
  h.step();
  EXPECT_EQ(failures, std::vector<std::string>{"the ad is not loaded"});
  ad->loadAd(request());
  h.run(0.4f);
  ad->show();
  h.ads().closeFront();
  h.step();
  EXPECT_FALSE(ad->isLoaded()) << "used up";
  ad->show();
  h.step();
  EXPECT_EQ(failures.size(), 2u);
}

}  // namespace
