#pragma once
#include <functional>
#include <memory>

#include "engine/adnet/ad_views.h"
#include "engine/script_api.h"

/// The game's one gateway to the ad network: a singleton kept for the whole run that holds
/// at most one banner, one interstitial and one rewarded ad.
class MobAdsNetwork : public engine::Script {
 public:
  static inline MobAdsNetwork* instance = nullptr;

  // Settings: clearly fake test units; the package name is a setting with a placeholder.
  SPUD_OPTIONAL(std::string, BannerID, "test-banner-unit");
  SPUD_OPTIONAL(std::string, RewardedVideoId, "test-rewarded-unit");
  SPUD_OPTIONAL(std::string, PackageName, "com.example.spudworks");
  SPUD_OPTIONAL(std::vector<std::string>, InterstitialIds, std::vector<std::string>{"test-interstitial-unit"});
  SPUD_OPTIONAL(bool, consentSet, false);
  SPUD_OPTIONAL(bool, initializedCalled, false);
  SPUD_OPTIONAL(bool, bannerUsed, true);
  SPUD_OPTIONAL(bool, intersitialUsed, true);
  SPUD_OPTIONAL(bool, rewardedAdUsed, true);

  int interstitialCounter = -1;
  bool initialized = false;
  static inline std::shared_ptr<engine::adnet::BannerView> bannerView;
  static inline std::shared_ptr<engine::adnet::FullScreenAd> interstitial;
  static inline std::shared_ptr<engine::adnet::FullScreenAd> rewardedAd;
  static inline std::string outputMessage;
  std::function<void()> successAction, failAction;

  enum class AMPosition { Top = 0, Bottom = 1 };

  void awake() override;
  void start() override;
  void onDestroy() override;

  void showBanner();
  void HideBanner();
  void ShowInterstitial();
  void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
  void RateUs();
  void OutputMessage(const std::string& m) { outputMessage = m; }

  /// Forgets the singleton and its ads (a new run; tests).
  static void resetStatics();
};
