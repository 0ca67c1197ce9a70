// Ads keep apart from the game as a child meets them: no control of any scene comes within
// the margin of a banner, on the smallest phone either way up and in the window; a pop-up
// or the gate takes every tap over an ad; an ad leaves the game only past the gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/adnet/ad_network.h"
#include "engine/adnet/banner_view.h"
#include "game/ads/mob_ads_network.h"
#include "game/flow/level_script.h"
#include "game/rooms.h"
#include "tests/game/flow_statics.h"
#include "tests/game/gate_hands.h"
#include "tests/harness/harness.h"

namespace {
using engine::Bounds;
using engine::GameObject;
using engine::Vec2;
using engine::adnet::AdPosition;
using engine::adnet::BannerView;

// In pixels: the test phone is 915x412 CSS px at 2.625 device pixels each.
struct Screen {
  const char* name;
  Vec2 px;
};
const Screen kScreens[] = {{"phone sideways", {2402, 1081}},
                           {"phone upright", {1081, 2402}},
                           {"window 2400x1080", {2400, 1080}},
                           {"window 1024x768", {1024, 768}}};

void returningPlayer() {
  for (const char* key : {"Consent", "ConsentSet", "DoorUnlocked", "TortillaChips", "RoundChips"})
    engine::Prefs::setInt(key, 1);
}

// Every scene with a banner up across its top: the view (and so every button, every object
// a press can reach, every station's piece) sits below the strip and its margin; a tap scan
// of the strip and the margin reaches either the ad, which does nothing there, or nothing.
TEST(AdsApart, NoControlOfAnySceneIsWithinTheMarginOfABanner) {
  for (const Room& room : rooms()) {
    for (const Screen& screen : kScreens) {
      SCOPED_TRACE(std::string(room.scene) + ", " + screen.name);
      test::resetFlowStatics();
      test::Harness h;
      returningPlayer();
      auto ours = std::make_shared<BannerView>("apart", engine::adnet::AdSize::SmartBanner, AdPosition::Top);
      MobAdsNetwork::bannerView = ours;
      h.setScreen(screen.px);
      ASSERT_TRUE(h.load(room.scene)) << h.error();
      h.step();
      h.ads().initialize([] {});
      h.run(0.5f);
      // The scene's own banner where it makes one, else ours.
      std::shared_ptr<BannerView> banner = MobAdsNetwork::bannerView ? MobAdsNetwork::bannerView : ours;
      if (banner != ours) ours->hide();
      if (!banner->isLoaded()) banner->loadAd({});
      h.run(1.0f);
      banner->show();  // a station hides the banner as it starts: up again
      h.step(2);
      ASSERT_TRUE(banner->isLoaded() && banner->visible());

      const engine::adnet::AdScreen& ads = h.ads().screen();
      const float stripBottom = ads.bannerStrip(AdPosition::Top).max.y * screen.px.y;
      const float clear = stripBottom + engine::adnet::kAdMargin * std::min(screen.px.x, screen.px.y);
      EXPECT_GE(h.world().camera().viewport().y, clear - 0.5f) << "the view keeps out of the strip and margin";

      int clicks = 0;
      h.world().forEachObject([&](GameObject& o) {
        if (!o.activeInTree()) return;
        Bounds b;
        if (o.button()) {
          b = o.button()->rect();
          o.button()->onClick([&clicks] { ++clicks; });
        } else if (o.collider() && !o.scripts().empty()) {
          b = o.collider()->bounds();
        } else {
          return;
        }
        EXPECT_GE(h.toScreen({b.min.x, b.max.y}).y, clear - 0.5f) << o.path() << " is within the margin";
      });

      int opened = 0;
      auto opening = banner->OnAdOpening.subscribe([&opened] { ++opened; });
      const Bounds way = ads.bannerVisit(AdPosition::Top);
      const LevelScript* station = h.firstScript<LevelScript>();
      const std::string scene = h.sceneName();
      // A loading screen moves on by itself: the scene after it has its own turn.
      for (float x = 0.05f; x < 1 && h.sceneName() == scene; x += 0.1f) {
        for (float y = 1; y < clear && h.sceneName() == scene; y += clear / 8) {
          Vec2 at01{x, y / screen.px.y};
          if (way.contains(at01)) continue;  // its way out: below
          const bool onAd = y < stripBottom;
          EXPECT_EQ(ads.catchesPointer(at01), onAd) << "a tap at " << x << ", " << y << " px";
          Vec2 world = h.world().camera().screenToWorld({x * screen.px.x, y}).xy();
          h.press(world);
          if (station) {
            EXPECT_EQ(station->selectedItem, nullptr) << "a station piece taken from the margin";
          }
          h.release();
        }
      }
      EXPECT_EQ(clicks, 0) << "no control of the game answered a tap in the strip or the margin";
      EXPECT_EQ(opened, 0) << "the strip's body does nothing";
      EXPECT_FALSE(ParentalGate::instance && ParentalGate::instance->isOpen());
      MobAdsNetwork::bannerView = nullptr;
    }
  }
}

// The menu's banner: its body does nothing, its way out asks the gate, and while the gate
// is up the banner under it answers nothing; past the gate the ad leaves the game once.
TEST(AdsApart, TheBannerLeavesOnlyThroughItsButtonAndTheGate) {
  test::resetFlowStatics();
  test::Harness h;
  returningPlayer();
  ASSERT_TRUE(h.load("1. MainMenu Scene")) << h.error();
  h.run(4.0f);
  auto banner = MobAdsNetwork::bannerView;
  ASSERT_TRUE(banner && banner->isLoaded() && banner->visible());
  int left = 0;
  auto leaving = banner->OnAdLeftApplication.subscribe([&left] { ++left; });
  const auto& ads = h.ads().screen();
  const Vec2 body = ads.bannerStrip(AdPosition::Top).center(), way = ads.bannerVisit(AdPosition::Top).center();
  h.tapScreen(body);
  EXPECT_FALSE(ParentalGate::instance->isOpen()) << "the body of the strip does nothing";
  h.tapScreen(way);
  ASSERT_TRUE(ParentalGate::instance->isOpen()) << "its way out asks a grown-up first";
  const std::string question = ParentalGate::instance->question->text;
  h.tapScreen(way);
  EXPECT_EQ(ParentalGate::instance->question->text, question) << "not asked again: the banner did not hear it";
  h.tapScreen(body);
  h.step();
  EXPECT_EQ(left, 0) << "under the gate the banner answers nothing";
  ASSERT_TRUE(ParentalGate::instance->isOpen()) << "and the taps beside the view are nobody's";
  ASSERT_TRUE(test::answerGate(h));
  h.step();
  EXPECT_EQ(left, 1);
  EXPECT_EQ(h.sceneName(), "1. MainMenu Scene");
}

// A pop-up takes every tap over a banner: the "watch a video?" question stays up, and
// neither the banner's body nor its way out answers.
TEST(AdsApart, APopUpTakesTheTapsOverTheBanner) {
  test::resetFlowStatics();
  test::Harness h;
  engine::Prefs::setInt("Consent", 1);
  engine::Prefs::setInt("ConsentSet", 1);
  ASSERT_TRUE(h.load("1. MainMenu Scene")) << h.error();
  h.run(4.0f);
  ASSERT_TRUE(h.load("2. Selection Scene")) << h.error();
  h.run(1.0f);
  auto banner = MobAdsNetwork::bannerView;
  ASSERT_TRUE(banner && banner->isLoaded() && banner->visible());
  int opened = 0;
  auto opening = banner->OnAdOpening.subscribe([&opened] { ++opened; });
  ASSERT_TRUE(h.click("FactoryStage/VideoBadge"));
  ASSERT_TRUE(h.get("VideoAdPopUp").activeInTree());
  const auto& ads = h.ads().screen();
  for (Vec2 at : {ads.bannerStrip(AdPosition::Top).center(), ads.bannerVisit(AdPosition::Top).center()})
    h.tapScreen(at);
  h.step();
  EXPECT_NE(h.world().topLayer(), nullptr) << "the question is the top-most layer";
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(h.ads().front(), nullptr) << "no video started either";
  h.back();
  EXPECT_FALSE(h.get("VideoAdPopUp").activeInTree()) << "back answers the question: no";
  EXPECT_EQ(h.sceneName(), "2. Selection Scene");
}

}  // namespace
