#pragma once
#include "engine/adnet/ad_views.h"

namespace test {

/// An interstitial that counts how often it was shown and is loaded when told.
struct CountingAd : engine::adnet::InterstitialAd {
  CountingAd() : InterstitialAd("counting-interstitial") {}
  bool loaded = true;
  int shows = 0;
  bool isLoaded() const override { return loaded; }
  void show() override { ++shows; }
};

/// A banner that counts show and hide requests (and keeps its strip, and the margin the
/// view keeps clear of it, as a real one does).
struct CountingBanner : engine::adnet::BannerView {
  CountingBanner()
      : BannerView("counting-banner", engine::adnet::AdSize::SmartBanner, engine::adnet::AdPosition::Top) {}
  int shows = 0, hides = 0;
  bool shown = true;
  void show() override {
    ++shows;
    shown = true;
    BannerView::show();
  }
  void hide() override {
    ++hides;
    shown = false;
    BannerView::hide();
  }
  bool visible() const override { return shown; }
};

}  // namespace test
