#pragma once
#include <functional>
#include <string>

namespace engine::adnet {

/// A banner ad view of the simulated ad network: shown or hidden, never reloaded by that.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual bool visible() const = 0;
};

/// A full-screen ad that has to finish loading before it can be shown.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
};

}  // namespace engine::adnet
