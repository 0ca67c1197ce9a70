#pragma once
#include "engine/adnet/full_screen_ad.h"

namespace engine::adnet {

/// A full-screen video that earns its reward when it has played to the end (a countdown
/// of 5 real seconds); closing it earlier earns nothing.
class RewardedAd : public FullScreenAd {
 public:
  explicit RewardedAd(std::string unitId) : FullScreenAd(std::move(unitId), AdKind::Rewarded) {}
  EventOf<> OnUserEarnedReward;

 protected:
  void describeFront(FrontAd& front) override {
    front.earnedReward = later([](FullScreenAd& ad) { static_cast<RewardedAd&>(ad).OnUserEarnedReward.raise(); });
  }
};

}  // namespace engine::adnet
