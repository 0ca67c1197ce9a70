/*
 * Keeps a banner's position and on-screen state in a slot that it shares with the network. Load
 * answers and taps come back as callbacks holding weak links, so a pending one never keeps a
 * dropped banner alive.
 */
#include "engine/adnet/banner_view.h"

namespace engine::adnet {

BannerView::BannerView(std::string unitId, AdSize, AdPosition position)
    : unit_(std::move(unitId)), slot_(std::make_shared<BannerSlot>()), network_(AdNetwork::current()) {
  slot_->position = position;
  // The slot outlives no banner: the click goes back through a weak link.
  slot_->clicked = [this] {
    auto self = weak_from_this().lock();
    auto net = network_.lock();
    if (!self || !net) return;
    std::weak_ptr<BannerView> weak = self;
    net->post([weak] {
      // The locked pointer keeps the banner alive through all three events, even if a handler
      // drops the game's last reference.
      if (auto b = weak.lock()) {
        b->OnAdOpening.raise();
        b->OnAdLeftApplication.raise();
        b->OnAdClosed.raise();
      }
    });
  };
  if (auto net = network_.lock()) net->addBanner(slot_);
}

// The click holds a bare this and the network may still hold the slot, so the click must go before
// the banner does.
BannerView::~BannerView() { slot_->clicked = nullptr; }

void BannerView::loadAd(const AdRequest& request) {
  auto net = network_.lock();
  if (!net || destroyed_) return;
  // Numbers each load so that only the newest answer counts: after two calls loads_ is 2, and the
  // answer carrying serial 1 is dropped.
  int serial = ++loads_;
  std::weak_ptr<BannerView> weak = weak_from_this();
  net->load(AdKind::Banner, unit_, request, [weak, serial](const std::string& error) {
    auto b = weak.lock();
    if (!b || b->destroyed_ || serial != b->loads_) return;  // a later load or a destroy won
    if (!error.empty()) {
      b->OnAdFailedToLoad.raise(error);
      return;
    }
    b->slot_->loaded = true;
    b->OnAdLoaded.raise();
  });
}

void BannerView::show() {
  if (!destroyed_) slot_->visible = true;
}

void BannerView::hide() { slot_->visible = false; }

bool BannerView::visible() const { return !destroyed_ && slot_->visible; }

void BannerView::destroy() {
  destroyed_ = true;
  slot_->visible = false;
  slot_->loaded = false;
}

}  // namespace engine::adnet
