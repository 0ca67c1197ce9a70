// The simulated ad network's ads as the window shows them: clearly marked test ads over
// the game, with a close button that is there at once.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "backends/sdl/offscreen_target.h"
#include "engine/adnet/ad_network.h"
#include "game/ads/mob_ads_network.h"
#include "game/flow/game_manager.h"
#include "tests/game/flow_statics.h"
#include "tests/harness/harness.h"

namespace {
using engine::Vec2;

struct AdPictures : ::testing::Test {
  void SetUp() override {
    test::resetFlowStatics();
    ASSERT_TRUE(h.load("Ads Test")) << h.error();
    ASSERT_TRUE(h.click("Panel/InitButton"));
    ASSERT_TRUE(h.runUntil([] { return MobAdsNetwork::rewardedAd && MobAdsNetwork::rewardedAd->isLoaded(); }, 2.0f));
  }
  void TearDown() override { test::resetFlowStatics(); }
  // The last frame drawn offscreen, kept under the test's pictures to look at.
  std::unique_ptr<sdl::OffscreenTarget> picture(const std::string& name) {
    std::filesystem::create_directories(SPUD_PICTURES_DIR);
    auto t = std::make_unique<sdl::OffscreenTarget>(1280, 853);
    t->renderer().draw(h.engine().lastFrame());
    t->savePng(std::string(SPUD_PICTURES_DIR) + "/" + name + ".png");
    return t;
  }
  // The ads laid out for a screen of width by height pixels, over the last frame.
  std::unique_ptr<sdl::OffscreenTarget> pictureAt(const std::string& name, int width, int height) {
    screen().setScreen(Vec2{float(width), float(height)});
    engine::DrawList frame = h.engine().lastFrame();
    frame.ads.clear();
    screen().draw(frame.ads);
    auto t = std::make_unique<sdl::OffscreenTarget>(width, height);
    t->renderer().draw(frame);
    t->savePng(std::string(SPUD_PICTURES_DIR) + "/" + name + ".png");
    return t;
  }
  engine::adnet::AdScreen& screen() { return h.ads().screen(); }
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
  engine::Bounds b = h.ads().screen().bannerStrip(engine::adnet::AdPosition::Top);
  Vec2 strip = b.center();
  auto cream = at(*t, {0.7f, strip.y - (b.max.y - b.min.y) * 0.32f});
  EXPECT_GT(cream[0], 240) << "the strip's face";
  EXPECT_GT(cream[1], 230);
  engine::Bounds way = h.ads().screen().bannerVisit(engine::adnet::AdPosition::Top);
  auto pill = at(*t, {way.min.x + (way.max.x - way.min.x) * 0.06f, way.center().y});
  EXPECT_LT(pill[0] + pill[1] + pill[2], 250) << "its way out, a dark pill at the right";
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

// Upright and sideways on a phone, each kind of ad keeps its "Test Ad" marking whole, on
// the screen and clear of the close button, and its words inside its box.
TEST_F(AdPictures, EveryAdFitsAPhoneEitherWayUp) {
  using engine::Bounds;
  std::filesystem::create_directories(SPUD_PICTURES_DIR);
  auto px = [](const sdl::OffscreenTarget& t, int x, int y) {
    uint32_t p = t.pixel(x, y);
    return std::array<int, 3>{int(p >> 24), int(p >> 16 & 255), int(p >> 8 & 255)};
  };
  auto near = [](std::array<int, 3> a, std::array<int, 3> b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 24;
  };
  auto onScreen = [](const Bounds& b) { return b.min.x >= 0 && b.min.y >= 0 && b.max.x <= 1 && b.max.y <= 1; };
  // Every pixel of the band x0..x1, y0..y1 (in pixels) is the face colour: no word reaches it.
  auto plain = [&](const sdl::OffscreenTarget& t, std::array<int, 3> face, int x0, int x1, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (!near(px(t, x, y), face)) return ::testing::AssertionFailure() << "ink at " << x << "," << y;
    return ::testing::AssertionSuccess();
  };
  // The marking shows yellow all round, inside its rounded ends: nothing is drawn over it.
  auto yellowMarking = [&](const sdl::OffscreenTarget& t, const Bounds& b) {
    int tw = t.width(), th = t.height();
    float dx = (b.max.x - b.min.x) * 0.2f, dy = (b.max.y - b.min.y) * 0.15f;
    for (Vec2 p : {Vec2{b.min.x + dx, b.min.y + dy}, Vec2{b.max.x - dx, b.min.y + dy}, Vec2{b.min.x + dx, b.max.y - dy},
                   Vec2{b.max.x - dx, b.max.y - dy}})
      if (!near(px(t, int(p.x * tw), int(p.y * th)), {255, 210, 63})) return false;
    return true;
  };

  struct Phone {
    const char* name;
    int w, h;
  };
  const Phone phones[] = {{"sideways", 2400, 1080}, {"upright", 1080, 2400}};
  for (Phone phone : phones) {
    SCOPED_TRACE(phone.name);
    const int W = phone.w, H = phone.h;
    auto t = pictureAt(std::string("ad-banner-") + phone.name, W, H);
    auto pos = engine::adnet::AdPosition::Top;
    Bounds strip = screen().bannerStrip(pos), mark = screen().bannerBadge(pos);
    EXPECT_TRUE(onScreen(strip) && onScreen(mark));
    EXPECT_TRUE(yellowMarking(*t, mark));
    int gap = int((mark.max.y - mark.min.y) * H * 0.3f);
    int top = int((strip.center().y - (strip.max.y - strip.min.y) * 0.4f) * H);
    int bottom = int((strip.center().y + (strip.max.y - strip.min.y) * 0.4f) * H);
    std::array<int, 3> cream{255, 246, 220};
    EXPECT_TRUE(plain(*t, cream, int(mark.max.x * W) + 2, int(mark.max.x * W) + gap, top, bottom))
        << "right of the marking";
    EXPECT_TRUE(plain(*t, cream, W - gap, W - 2, top, bottom)) << "at the screen's edge";
  }
  for (const char* kind : {"interstitial", "rewarded"}) {
    ASSERT_TRUE(h.click(kind == std::string("rewarded") ? "Panel/RewardedButton" : "Panel/InterstitialButton"));
    ASSERT_NE(h.ads().front(), nullptr);
    for (Phone phone : phones) {
      SCOPED_TRACE(std::string(kind) + " " + phone.name);
      const int W = phone.w, H = phone.h;
      auto t = pictureAt(std::string("ad-") + kind + "-" + phone.name, W, H);
      Bounds card = screen().card(), x = screen().closeButton(), mark = screen().badge();
      EXPECT_TRUE(onScreen(card) && onScreen(x) && onScreen(mark));
      EXPECT_FALSE(mark.intersects(x)) << "the marking under the close button";
      EXPECT_TRUE(yellowMarking(*t, mark));
      // The words stay off both sides of the card, below its rounded corners.
      int left = int(card.min.x * W), right = int(card.max.x * W), band = int((x.max.y - x.min.y) * H * 0.15f);
      int top = int((card.min.y + (card.max.y - card.min.y) * 0.12f) * H);
      int bottom = int((card.max.y - (card.max.y - card.min.y) * 0.12f) * H);
      std::array<int, 3> face = px(*t, left + 3, (top + bottom) / 2);
      EXPECT_TRUE(plain(*t, face, left + 3, left + band, top, bottom)) << "left side of the card";
      EXPECT_TRUE(plain(*t, face, right - band, right - 4, top, bottom)) << "right side of the card";
      int ink = 0;
      for (int y = top; y < bottom; y += 2)
        for (int xx = left + band; xx < right - band; xx += 2) ink += near(px(*t, xx, y), {59, 41, 26});
      EXPECT_GT(ink, 200) << "the card's words are drawn";
    }
    h.ads().closeFront();
    h.step();
  }
}

}  // namespace
