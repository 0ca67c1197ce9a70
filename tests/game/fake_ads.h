#pragma once
#include "engine/adnet/ad_views.h"

namespace test {

/// An interstitial or rewarded ad that counts how often it was shown.
struct CountingAd : engine::adnet::FullScreenAd {
  bool loaded = true;
  int shows = 0;
  bool isLoaded() const override { return loaded; }
  void show() override { ++shows; }
};

/// A banner that counts show and hide requests.
struct CountingBanner : engine::adnet::BannerView {
  int shows = 0, hides = 0;
  bool shown = true;
  void show() override {
    ++shows;
    shown = true;
  }
  void hide() override {
    ++hides;
    shown = false;
  }
  bool visible() const override { return shown; }
};

}  // namespace test
