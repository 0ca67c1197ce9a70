/*
 * Passes ad requests on to the ad service if there is one, and keeps the flags that go with them.
 */
#include "game/flow/game_manager.h"

#include "game/ads/internet.h"
#include "game/ads/mob_ads_network.h"

void GameManager::ShowAdsOnScene() {
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->ShowInterstitial();
}

void GameManager::startAdsOnceAnswered() {
  if (!MobAdsNetwork::playerAnswered()) return;
  // Offline the service holds its loads back until the internet comes.
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
  // Stays false when offline, although the service has been told to start.
  if (internetReachable()) mobAdsInitialized = true;
}

void GameManager::hideBannerAndRecord() {
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->HideBanner();
  isBannerHide = true;
}

void GameManager::showBannerIfHidden() {
  // Makes repeated calls harmless: only the first one after a hide shows the banner.
  if (!isBannerHide) return;
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->showBanner();
  isBannerHide = false;
}
