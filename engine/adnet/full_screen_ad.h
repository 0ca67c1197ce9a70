#pragma once
#include <memory>
#include <string>

#include "engine/adnet/ad_network.h"
#include "engine/core/event.h"

namespace engine::adnet {

/// What interstitials and rewarded ads share: one ad of a unit, loaded once, shown once
/// full screen with a close button, then used up. Events run on the game's thread.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd();
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  /// Asks for an ad; OnAdLoaded or OnAdFailedToLoad follows after the network's latency.
  void loadAd(const AdRequest& request);
  /// Loaded and not yet shown.
  virtual bool isLoaded() const;
  /// Brings the loaded ad to the front: OnAdOpening, and OnAdClosed when the player
  /// closes it; OnAdFailedToShow when it is not loaded or the network cannot show it.
  virtual void show();
  /// Forgets the ad (taking it off the screen without events); later calls do nothing.
  void destroy();
  /// The ad unit it was made with, and whether it is an interstitial or a rewarded ad.
  const std::string& unitId() const { return unit_; }
  AdKind kind() const { return kind_; }

  EventOf<> OnAdLoaded;
  EventOf<const std::string&> OnAdFailedToLoad;
  EventOf<> OnAdOpening;
  EventOf<> OnAdClosed;
  EventOf<const std::string&> OnAdFailedToShow;

 protected:
  FullScreenAd(std::string unitId, AdKind kind);
  /// Fills in the kind's own events of the ad in front.
  virtual void describeFront(FrontAd& front) = 0;
  /// Raises an event of this ad on the game's thread, if the ad still exists then.
  template <class Fn>
  std::function<void()> later(Fn fn) {
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    return [weak, fn] {
      if (auto ad = weak.lock(); ad && !ad->destroyed_) fn(*ad);
    };
  }

 private:
  enum class State { Empty, Loading, Loaded, Showing, Used };
  std::string unit_;
  AdKind kind_;
  std::weak_ptr<AdNetwork> network_;
  State state_ = State::Empty;
  int loads_ = 0;
  bool destroyed_ = false;
};

}  // namespace engine::adnet
