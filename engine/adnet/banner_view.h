#pragma once
#include <memory>
#include <string>

#include "engine/adnet/ad_network.h"
#include "engine/core/event.h"

namespace engine::adnet {

/// A banner of one ad unit at the top or bottom of the screen, full width. It shows as
/// soon as it has loaded unless it was hidden; hiding and showing never reload it.
/// Events run on the game's thread.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(std::string unitId, AdSize size, AdPosition position);
  virtual ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  /// Asks for an ad; OnAdLoaded or OnAdFailedToLoad follows after the network's latency.
  void loadAd(const AdRequest& request);
  /// Shows it again after hide (not once destroyed), or keeps it off the screen.
  virtual void show();
  virtual void hide();
  /// Shown and not hidden (whether or not an ad has arrived yet).
  virtual bool visible() const;
  /// Whether an ad has arrived.
  bool isLoaded() const { return slot_->loaded; }
  /// Takes the banner off the screen for good; later calls do nothing.
  void destroy();
  /// The ad unit and the place it was made with.
  const std::string& unitId() const { return unit_; }
  AdPosition position() const { return slot_->position; }

  EventOf<> OnAdLoaded;
  EventOf<const std::string&> OnAdFailedToLoad;
  /// A tap on the banner: opening, leaving the application, then back (closed).
  EventOf<> OnAdOpening;
  EventOf<> OnAdClosed;
  EventOf<> OnAdLeftApplication;

 private:
  std::string unit_;
  std::shared_ptr<BannerSlot> slot_;
  std::weak_ptr<AdNetwork> network_;
  int loads_ = 0;
  bool destroyed_ = false;
};

}  // namespace engine::adnet
