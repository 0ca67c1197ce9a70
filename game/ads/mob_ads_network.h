#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/adnet/ad_views.h"
#include "engine/script_api.h"
#include "game/ads/ad_retry.h"
#include "game/flow/run_static.h"

/// The game's one gateway to the ad network: a singleton kept for the whole run that holds
/// at most one banner, one interstitial and one rewarded ad, loads them once the network
/// is up, reloads the full-screen ones after use or failure (when, `AdRetry` says), and
/// answers their events.
class MobAdsNetwork : public engine::Script {
 public:
  SPUD_RUN_STATIC(MobAdsNetwork*, instance, nullptr);

  // Settings: clearly fake test units; the package name is a setting with a placeholder.
  SPUD_OPTIONAL(std::string, BannerID, "test-banner-unit");
  SPUD_OPTIONAL(std::string, RewardedVideoId, "test-rewarded-unit");
  SPUD_OPTIONAL(std::string, PackageName, "com.example.spudworks");
  SPUD_OPTIONAL(std::vector<std::string>, InterstitialIds, std::vector<std::string>{"test-interstitial-unit"});
  SPUD_OPTIONAL(bool, bannerUsed, true);
  SPUD_OPTIONAL(bool, intersitialUsed, true);
  SPUD_OPTIONAL(bool, rewardedAdUsed, true);

  int interstitialCounter = -1;
  bool initialized = false;
  SPUD_RUN_STATIC(std::shared_ptr<engine::adnet::BannerView>, bannerView, nullptr);
  SPUD_RUN_STATIC(std::shared_ptr<engine::adnet::InterstitialAd>, interstitial, nullptr);
  SPUD_RUN_STATIC(std::shared_ptr<engine::adnet::RewardedAd>, rewardedAd, nullptr);
  std::function<void()> successAction, failAction;

  void init() override;
  /// Checks the package name the store link needs, once for the run's service.
  void start() override;
  /// Sends the loads that wait for their retry time or for the internet.
  void update() override;
  void onDestroy() override;

  /// Whether the player has answered the first-launch questions (the consent panel and
  /// the privacy pop-up): no ad is asked for before.
  static bool playerAnswered();

  /// Shows the banner; offline it waits for the connection.
  void showBanner();
  void HideBanner();
  /// Shows the loaded interstitial; none while offline.
  void ShowInterstitial();
  /// Shows the rewarded ad; exactly one callback runs for a request that reaches the
  /// player's decision (none when the player closes the video before its end).
  void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
  /// Opens the game's store page, behind the parental gate.
  void RateUs();

  /// Starts the ad network once per run, with the consent stored under "ConsentSet".
  void InitializeAds();
  /// A fresh request: the keyword "game", and "npa" = "1" unless "ConsentSet" is 1.
  engine::adnet::AdRequest CreateAdRequest() const;
  void loadBanner();
  void LoadInterstitial(int id);
  /// The next unit in turn: 0, 1, ..., last, 0, ...
  void LoadInterstitial();
  void CreateAndLoadRewardedAd();
  void RemoveRewardedEvents();
  void OnSuccess();

  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  /// An interstitial that could not be shown is used up: the next unit loads.
  void HandleInterstitialFailedToShow(const std::string& message);
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleRewardedAdClosed();

 private:
  void RemoveInterstitialEvents();
  void completeInitialisation();
  /// Runs one callback of the current rewarded request and forgets both.
  void finishRewarded(bool success);
  // This object's places on its ads' events, one per event; dropped with the object.
  std::array<engine::Subscription, 5> bannerEvents_;
  std::array<engine::Subscription, 6> interstitialEvents_, rewardedEvents_;
  bool warnedNoUnits_ = false;
  bool starting_ = false;
  /// Hides the banner while the device is offline and brings it back after.
  void followConnection();
  bool wasOnline_ = true;
  bool bannerBack_ = false;  // the banner the game wants, held back while offline
  AdRetry retry_;
};
