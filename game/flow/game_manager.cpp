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
  if (internetReachable()) mobAdsInitialized = true;
}

void GameManager::resetStatics() {
  showAds = false;
  rateUsActive = false;
  mobAdsInitialized = false;
  showBanner = false;
  showPopUp = true;
  skip = true;
  gamePaused = false;
  isBannerHide = false;
  cameraAspect = 85.0f / 48.0f;
  gameSpeed = 0.5f;
  bgMusicVolume = 0.35f;
  musicState = true;
  soundState = true;
  animalChoice = 0;
  sceneCounter = 0;
  maxSceneCounter = 0;
  adsCounter = 1;
  maxAdsCounter = 6;
}

void GameManager::hideBannerAndRecord() {
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->HideBanner();
  isBannerHide = true;
}

void GameManager::showBannerIfHidden() {
  if (!isBannerHide) return;
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->showBanner();
  isBannerHide = false;
}
