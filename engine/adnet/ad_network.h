#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/adnet/ad_request.h"
#include "engine/adnet/ad_screen.h"
#include "engine/adnet/ad_settings.h"

namespace engine::adnet {

enum class AdKind { Banner, Interstitial, Rewarded };
/// "banner", "interstitial" or "rewarded", as the log lines name them.
const char* kindName(AdKind kind);

/// Where a banner sits; the smart size is the full screen width at a height the network picks.
enum class AdPosition { Top = 0, Bottom = 1 };
enum class AdSize { SmartBanner };

/// A banner as the screen sees it; the banner view owns it, the network only looks.
struct BannerSlot {
  AdPosition position = AdPosition::Top;
  bool loaded = false;
  bool visible = true;
  std::function<void()> clicked;
};

/// The full-screen ad in front: what it is, how long it has been up, and where its
/// events go. A rewarded ad earns its reward after `countdown` real seconds.
struct FrontAd {
  AdKind kind = AdKind::Interstitial;
  const void* owner = nullptr;
  float countdown = 0;
  float shownFor = 0;
  bool earned = false;
  std::function<void()> closed, earnedReward, leftApplication;
  /// Real seconds until the reward is earned; 0 once it is (and for an interstitial).
  float secondsLeft() const { return countdown > shownFor ? countdown - shownFor : 0; }
};

/// One ad request as the network received it, kept for tests.
struct RecordedRequest {
  AdKind kind;
  std::string unit;
  AdRequest request;
};

/// The simulated mobile ad network, shaped like a real SDK: initialisation with a
/// completion call, the mediation partner's consent flag, loads that complete or fail
/// after a latency on real time, shows that can fail, and events handed to the game's
/// thread through a queue that the engine drains once a frame. Its ads are drawn by the
/// engine through `screen()` as clearly marked test ads. The engine owns one per run.
class AdNetwork {
 public:
  explicit AdNetwork(AdSettings settings = {});
  ~AdNetwork();
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  /// The running engine's network; ads bind to it when they are created.
  static std::weak_ptr<AdNetwork> current();
  /// Makes `network` the one new ads bind to (the engine does, as it starts).
  static void setCurrent(const std::shared_ptr<AdNetwork>& network);

  /// Replaces the behaviour (and reseeds its chance); ads already loading keep theirs.
  void configure(const AdSettings& settings);
  /// The behaviour in effect (the defaults unless configured).
  const AdSettings& settings() const { return settings_; }

  // The SDK-wide calls.
  /// Starts the SDK; `done` runs on the game's thread after the latency. Every call
  /// completes on its own, also after the SDK is up.
  void initialize(std::function<void()> done);
  /// Whether an initialize has completed.
  bool initialized() const { return initialized_; }
  /// The mediation partner's consent to personalised ads.
  void setMediationConsent(bool consent) { mediationConsent_ = consent; }
  /// The consent given last (false until given).
  bool mediationConsent() const { return mediationConsent_; }
  /// Whether the device is online; offline loads fail (the engine asks its platform).
  void setReachable(std::function<bool()> reachable) { reachable_ = std::move(reachable); }
  /// While on, the game's scaled time stops while a full-screen ad is in front.
  void setPauseWhileAdInFront(bool on) { pauseWhileAdInFront_ = on; }
  /// Whether that is on (off unless set).
  bool pausesWhileAdInFront() const { return pauseWhileAdInFront_; }
  /// A new scene opens: it starts at full speed, whatever froze the last one; an ad still
  /// in front keeps its own freeze, and full speed comes back when it goes.
  void sceneOpening();

  /// Every request so far, oldest first.
  const std::vector<RecordedRequest>& requests() const { return requests_; }
  /// The full-screen ad in front, or null.
  const FrontAd* front() const { return front_ ? &*front_ : nullptr; }
  /// Closes the ad in front as its close button does (the back key does too).
  void closeFront();
  /// The layer that draws this network's ads and takes the pointer on them.
  AdScreen& screen() { return screen_; }
  const AdScreen& screen() const { return screen_; }
  /// The banners whose views are alive, in the order made; empty when there are none.
  std::vector<std::shared_ptr<BannerSlot>> banners() const;

  /// The loop's side, once a frame with the real frame time: due loads and the reward
  /// countdown move on, then the queued events run.
  void pump(float realDt);
  /// Real seconds until the network next has something for the game or the screen:
  /// 0 with events queued or a reward counting down, infinity when nothing is pending.
  double nextDue() const;

  // The ads' side.
  /// Records and logs a request; `done` runs on the game's thread after the latency, with
  /// an empty message when the ad was filled.
  void load(AdKind kind, const std::string& unit, const AdRequest& request,
            std::function<void(const std::string&)> done);
  /// Brings an ad to the front; the reason when it cannot be shown, else empty.
  std::string present(FrontAd ad);
  /// Takes the owner's ad off the screen without its closed event (it was destroyed).
  void dismiss(const void* owner);
  /// Puts a banner view's slot on the screen for as long as the view holds it.
  void addBanner(const std::shared_ptr<BannerSlot>& slot);
  /// Hands an event to the game's thread; it runs at the next drain.
  void post(std::function<void()> event);

 private:
  struct Timer {
    double due;
    std::function<void()> event;
  };
  void after(double seconds, std::function<void()> event);
  bool roll(double chance);
  void resumeTime();

  AdSettings settings_;
  std::function<bool()> reachable_;
  std::mt19937_64 random_;
  bool initialized_ = false, mediationConsent_ = false, pauseWhileAdInFront_ = false;
  double clock_ = 0;
  std::vector<Timer> timers_;
  mutable std::mutex queueMutex_;
  std::deque<std::function<void()>> queue_;
  std::vector<RecordedRequest> requests_;
  std::vector<std::weak_ptr<BannerSlot>> banners_;
  std::optional<FrontAd> front_;
  bool pausedTime_ = false;
  float savedTimeScale_ = 1;
  AdScreen screen_;
};

}  // namespace engine::adnet
