// Every line of text of every scene reads at 12 CSS px or more on the smallest phone the
// game is for, upright and sideways (with a banner taking its strip), as the grown-ups'
// lines must; the children's words are larger still.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/adnet/banner_view.h"
#include "engine/scene/ui_text.h"
#include "game/ads/mob_ads_network.h"
#include "game/rooms.h"
#include "tests/game/flow_statics.h"
#include "tests/harness/harness.h"

namespace {

// The smallest phone, in CSS px (one CSS px is a screen pixel here).
constexpr float kPhoneShort = 412, kPhoneLong = 915;
constexpr float kLeastCssPx = 12;

TEST(TextSize, EveryTextOfEverySceneIsAtLeast12CssPxOnTheSmallestPhone) {
  for (const Room& room : rooms()) {
    for (bool upright : {true, false}) {
      SCOPED_TRACE(std::string(room.scene) + (upright ? ", upright" : ", sideways"));
      test::resetFlowStatics();
      test::Harness h;
      auto banner = std::make_shared<engine::adnet::BannerView>("text", engine::adnet::AdSize::SmartBanner,
                                                                engine::adnet::AdPosition::Top);
      MobAdsNetwork::bannerView = banner;
      h.setScreen(upright ? engine::Vec2{kPhoneShort, kPhoneLong} : engine::Vec2{kPhoneLong, kPhoneShort});
      ASSERT_TRUE(h.load(room.scene)) << h.error();
      h.step();
      banner->show();  // its strip is kept even before an ad arrives
      h.step(2);
      const engine::Camera& cam = h.world().camera();
      const float pxPerUnit = cam.viewport().h / (2 * cam.halfHeight);
      int measured = 0;
      // Hidden pop-ups too: every text the scene can show.
      h.world().forEachObject([&](engine::GameObject& o) {
        const engine::UIText* t = o.uiText();
        if (!t || t->text.empty()) return;
        ++measured;
        float css = t->height * std::abs(o.worldScale().y) * pxPerUnit;
        EXPECT_GE(css, kLeastCssPx - 0.05f) << o.path() << " \"" << t->text << "\" is " << css << " CSS px";
      });
      MobAdsNetwork::bannerView = nullptr;
      if (std::string(room.scene) == "1. MainMenu Scene") {
        EXPECT_GT(measured, 10) << "the corner's lines are there";
      }
    }
  }
}

}  // namespace
