/*
 * Links the panel's named operations to the ad service and counts the rewarded outcomes on two
 * labels. The ad calls go through MobAdsNetwork::instance and do nothing while there is none.
 */
#include "game/ads/ads_calling_script.h"

#include "game/ads/mob_ads_network.h"

AdsCallingScript::AdsCallingScript() {
  operation("InitializeAds", [this] { InitializeAds(); });
  operation("ShowIntersitial", [this] { ShowIntersitial(); });
  operation("showBanner", [this] { showBanner(); });
  operation("HideBanner", [this] { HideBanner(); });
  operation("ShowRewardedAd", [this] { ShowRewardedAd(); });
}

void AdsCallingScript::InitializeAds() {
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
  successCount->text = "0";
  failCOunt->text = "0";
}

void AdsCallingScript::ShowIntersitial() {
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->ShowInterstitial();
}

void AdsCallingScript::showBanner() {
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->showBanner();
}

void AdsCallingScript::HideBanner() {
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->HideBanner();
}

// When no video is ready, the failure callback runs before this call returns, so the count changes
// at once. Without a service neither count changes.
void AdsCallingScript::ShowRewardedAd() {
  if (MobAdsNetwork::instance)
    MobAdsNetwork::instance->ShowRewardedAd([this] { RewardSuccessfull(); }, [this] { RewardFailed(); });
}

void AdsCallingScript::RewardSuccessfull() {
  success += 1;
  successCount->text = std::to_string(success);
}

void AdsCallingScript::RewardFailed() {
  fails += 1;
  failCOunt->text = std::to_string(fails);
}
