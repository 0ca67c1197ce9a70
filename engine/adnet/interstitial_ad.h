#pragma once
#include "engine/adnet/full_screen_ad.h"

namespace engine::adnet {

/// A full-screen ad between scenes; a tap on its card (not its close button) leaves the
/// application, as a click on a real ad does.
class InterstitialAd : public FullScreenAd {
 public:
  explicit InterstitialAd(std::string unitId) : FullScreenAd(std::move(unitId), AdKind::Interstitial) {}
  EventOf<> OnAdLeftApplication;

 protected:
  void describeFront(FrontAd& front) override {
    front.leftApplication =
        later([](FullScreenAd& ad) { static_cast<InterstitialAd&>(ad).OnAdLeftApplication.raise(); });
  }
};

}  // namespace engine::adnet
