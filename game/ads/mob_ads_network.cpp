#include "game/ads/mob_ads_network.h"

void MobAdsNetwork::awake() {
  if (instance && !instance->gameObject().destroyed()) {
    gameObject().destroy();  // the first service of the run stays
    return;
  }
  instance = this;
  gameObject().keepAcrossLoads();
}

void MobAdsNetwork::start() {
  if (initialized) return;
  if (PackageName.empty()) engine::Log::error("ad service: set a valid package name (PackageName is empty)");
  else engine::Log::info("Package Name IS :" + PackageName);
}

void MobAdsNetwork::onDestroy() {
  if (instance == this) instance = nullptr;
}

void MobAdsNetwork::showBanner() {
  if (bannerView) bannerView->show();
}

void MobAdsNetwork::HideBanner() {
  if (bannerView) bannerView->hide();
}

void MobAdsNetwork::ShowInterstitial() {
  if (interstitial && interstitial->isLoaded()) interstitial->show();
}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
  if (!rewardedAd) {
    if (Fail) Fail();
    return;
  }
  successAction = std::move(Success);
  failAction = std::move(Fail);
  if (rewardedAd->isLoaded()) {
    rewardedAd->show();
    return;
  }
  if (failAction) failAction();
  engine::Log::info("Rewarded ad is not ready yet");
}

void MobAdsNetwork::RateUs() {
  if (engine::Engine::exists()) engine::Engine::current().platform().openUrl("market://details?id=" + PackageName);
}

void MobAdsNetwork::resetStatics() {
  instance = nullptr;
  bannerView.reset();
  interstitial.reset();
  rewardedAd.reset();
  outputMessage.clear();
}
