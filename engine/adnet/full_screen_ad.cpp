/*
 * Takes one ad from loading through showing to used up. A load may start in any state but Showing,
 * and a show succeeds only from Loaded. Answers from the network reach the ad through weak links
 * and do nothing once it is destroyed.
 */
#include "engine/adnet/full_screen_ad.h"

namespace engine::adnet {

FullScreenAd::FullScreenAd(std::string unitId, AdKind kind)
    : unit_(std::move(unitId)), kind_(kind), network_(AdNetwork::current()) {}

// The network was given a bare pointer as the front ad's owner, so the ad has to be dismissed
// before its memory goes.
FullScreenAd::~FullScreenAd() {
  if (auto net = network_.lock()) net->dismiss(this);
}

void FullScreenAd::loadAd(const AdRequest& request) {
  auto net = network_.lock();
  if (!net || destroyed_ || state_ == State::Showing) return;
  state_ = State::Loading;
  int serial = ++loads_;
  std::weak_ptr<FullScreenAd> weak = weak_from_this();
  net->load(kind_, unit_, request, [weak, serial](const std::string& error) {
    auto ad = weak.lock();
    if (!ad || ad->destroyed_ || serial != ad->loads_) return;  // a later load or a destroy won
    if (!error.empty()) {
      ad->state_ = State::Empty;
      ad->OnAdFailedToLoad.raise(error);
      return;
    }
    ad->state_ = State::Loaded;
    ad->OnAdLoaded.raise();
  });
}

bool FullScreenAd::isLoaded() const { return !destroyed_ && state_ == State::Loaded; }

void FullScreenAd::show() {
  auto net = network_.lock();
  if (!net || destroyed_) return;
  auto failed = [&](const std::string& why) {
    // The reason is captured by value because the posted call may run after show() has returned.
    net->post(later([why](FullScreenAd& ad) { ad.OnAdFailedToShow.raise(why); }));
  };
  if (state_ != State::Loaded) return failed("the ad is not loaded");
  FrontAd front;
  front.kind = kind_;
  front.owner = this;
  // The state becomes Used before the event, so a handler can call loadAd() at once; while Showing
  // that call would be ignored.
  front.closed = later([](FullScreenAd& ad) {
    ad.state_ = State::Used;
    ad.OnAdClosed.raise();
  });
  describeFront(front);
  std::string why = net->present(std::move(front));
  // A show that fails uses the ad up, as real networks do: the game loads another.
  if (!why.empty()) {
    state_ = State::Used;
    return failed(why);
  }
  state_ = State::Showing;
  net->post(later([](FullScreenAd& ad) { ad.OnAdOpening.raise(); }));
}

void FullScreenAd::destroy() {
  // Set before dismiss(), so a callback made by later() that still runs finds the flag and raises
  // nothing.
  destroyed_ = true;
  if (auto net = network_.lock()) net->dismiss(this);
}

}  // namespace engine::adnet
