// The simulated ad network's ads as the window shows them: clearly marked test ads over
// the game, with a close button that is there at once.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "backends/sdl/offscreen_target.h"
#include "engine/adnet/ad_network.h"
#include "game/ads/mob_ads_network.h"
#include "game/flow/game_manager.h"
#include "tests/harness/harness.h"

namespace {
using engine::Vec2;

struct AdPictures : ::testing::Test {
  void SetUp() override {
    GameManager::resetStatics();
    MobAdsNetwork::resetStatics();
    ASSERT_TRUE(h.load("Ads Test")) << h.error();
    ASSERT_TRUE(h.click("Panel/InitButton"));
    ASSERT_TRUE(h.runUntil([] { return MobAdsNetwork::rewardedAd && MobAdsNetwork::rewardedAd->isLoaded(); }, 2.0f));
  }
  void TearDown() override { MobAdsNetwork::resetStatics(); }
  // The last frame drawn offscreen, kept under the test's pictures to look at.
  std::unique_ptr<sdl::OffscreenTarget> picture(const std::string& name) {
    std::filesystem::create_directories(SPUD_PICTURES_DIR);
    auto t = std::make_unique<sdl::OffscreenTarget>(1280, 853);
    t->renderer().draw(h.engine().lastFrame());
    t->savePng(std::string(SPUD_PICTURES_DIR) + "/" + name + ".png");
    return t;
  }
  // Red, green, blue of a point of the screen, 0..1 with y down.
  static std::array<int, 3> at(const sdl::OffscreenTarget& t, Vec2 s) {
    uint32_t p = t.pixel(int(s.x * 1280), int(s.y * 853));
    return {int(p >> 24), int(p >> 16 & 255), int(p >> 8 & 255)};
  }
  static test::Harness::Options quickAds() {
    test::Harness::Options o;
    o.ads.latency = 0.1;
    return o;
  }
  test::Harness h{quickAds()};
};

TEST_F(AdPictures, TheBannerIsAStripAcrossTheTop) {
  h.step();
  auto t = picture("ad-banner");
  Vec2 strip = h.ads().screen().bannerStrip(engine::adnet::AdPosition::Top).center();
  auto cream = at(*t, {0.9f, strip.y});
  EXPECT_GT(cream[0], 240) << "the strip's face";
  EXPECT_GT(cream[1], 230);
  auto below = at(*t, {0.9f, 0.2f});
  EXPECT_LT(below[1] + below[0], 2 * 250) << "the scene shows below the strip";
}

TEST_F(AdPictures, FullScreenAdsShowTheirCloseButtonAtOnce) {
  ASSERT_TRUE(h.click("Panel/RewardedButton"));
  ASSERT_NE(h.ads().front(), nullptr);
  auto t = picture("ad-rewarded");
  engine::Bounds x = h.ads().screen().closeButton();
  auto close = at(*t, {x.center().x - (x.max.x - x.min.x) * 0.3f, x.center().y});  // beside the white cross
  EXPECT_GT(close[0], 200) << "a red close button";
  EXPECT_LT(close[1], 120);
  auto backdrop = at(*t, {0.05f, 0.5f});
  EXPECT_LT(backdrop[0] + backdrop[1] + backdrop[2], 150) << "the game is dimmed behind the ad";
  h.run(5.5f);
  picture("ad-rewarded-earned");
  h.tapScreen(h.ads().screen().closeButton().center());
  ASSERT_TRUE(h.click("Panel/InterstitialButton"));
  ASSERT_NE(h.ads().front(), nullptr);
  picture("ad-interstitial");
}

}  // namespace
