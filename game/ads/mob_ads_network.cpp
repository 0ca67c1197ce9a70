/*
 * Loads, shows and replaces the game's ads through one surviving service object. InitializeAds
 * starts the network, whose completion asks for the first ad of each kind in use; after that the
 * event handlers report to retry_, and update polls it to send the loads that were held back or
 * are to be tried again. The ads sit in statics while the subscriptions belong to this object, so
 * each new ad gets new ones before it is loaded. A rewarded request leaves its two callbacks here
 * for finishRewarded to run one.
 */
#include "game/ads/mob_ads_network.h"

#include "game/ads/internet.h"
#include "game/ads/store_link.h"
#include "game/parents/parental_gate.h"

using engine::Log;
using namespace engine::adnet;
using Slot = AdRetry::Slot;

void MobAdsNetwork::init() {
  // A service already marked as destroyed does not count, so a new one can take its place.
  if (instance && !instance->gameObject().destroyed()) {
    gameObject().destroy();  // the first service of the run stays
    return;
  }
  instance = this;
  gameObject().keepAcrossLoads();
}

void MobAdsNetwork::start() {
  if (PackageName.empty()) Log::error("ad service: set a valid package name (PackageName is empty)");
  else Log::info("Package Name IS :" + PackageName);
}

bool MobAdsNetwork::playerAnswered() {
  // Either answer under ConsentSet will do, 0 as well as 1, but Consent has to be 1.
  return engine::Prefs::getIn("ConsentSet", 0, 1).has_value() && engine::Prefs::getIn("Consent", 0, 1) == 1;
}

void MobAdsNetwork::update() {
  followConnection();
  // due forgets the wait it hands out; a load that finds the connection gone again is put back by
  // online.
  if (auto unit = retry_.due(Slot::Interstitial)) LoadInterstitial(*unit);
  if (retry_.due(Slot::Rewarded)) CreateAndLoadRewardedAd();
  if (retry_.due(Slot::Banner)) loadBanner();
}

// Offline no ad is seen, as when the game starts offline: a banner up goes away and comes
// back with the connection.
void MobAdsNetwork::followConnection() {
  bool online = internetReachable();
  if (online == wasOnline_) return;
  wasOnline_ = online;
  Log::info(online ? "ad service: online again" : "ad service: offline, no ads until the connection is back");
  if (!bannerView) return;
  // Only a banner that was visible is noted here for its return, so one the game had hidden stays
  // hidden.
  if (!online && bannerView->visible()) {
    bannerView->hide();
    bannerBack_ = true;
  } else if (online && bannerBack_) {
    bannerView->show();
    bannerBack_ = false;
  }
}

void MobAdsNetwork::onDestroy() {
  // A second service that init destroyed must not take down the ads and the instance of the first.
  if (instance != this) return;
  // The ads outlive this object in their statics; their events must not reach it.
  RemoveInterstitialEvents();
  RemoveRewardedEvents();
  bannerEvents_ = {};
  if (bannerView) bannerView->destroy();
  instance = nullptr;
}

void MobAdsNetwork::InitializeAds() {
  // A second call while the first is under way would start it all again (every ad twice).
  if (initialized || starting_ || !engine::Engine::exists()) return;
  starting_ = true;
  AdNetwork& net = engine::Engine::current().ads();
  // Only a stored 1 is a yes; no answer counts as no. It is handed over before initialize, so the
  // network has it from the start.
  bool consent = engine::Prefs::getIn("ConsentSet", 0, 1) == 1;
  net.setMediationConsent(consent);
  net.initialize([this] { completeInitialisation(); });
}

void MobAdsNetwork::completeInitialisation() {
  initialized = true;
  if (intersitialUsed) LoadInterstitial(0);
  if (bannerUsed) loadBanner();
  if (rewardedAdUsed) CreateAndLoadRewardedAd();
  // Unit 0 was asked for by its id, which leaves the counter as it was. With 0 set here, the next
  // turn goes to unit 1, or to 0 again when there is only one.
  interstitialCounter = 0;
  engine::Engine::current().ads().setPauseWhileAdInFront(true);
}

AdRequest MobAdsNetwork::CreateAdRequest() const {
  AdRequest::Builder b;
  b.addKeyword("game");
  if (engine::Prefs::getInt("ConsentSet") != 1) b.addExtra("npa", "1");
  return b.build();
}

void MobAdsNetwork::loadBanner() {
  if (!retry_.online(Slot::Banner)) return;
  if (bannerView) bannerView->destroy();
  bannerView = std::make_shared<BannerView>(BannerID, AdSize::SmartBanner, AdPosition::Top);
  // Subscribed before loadAd, so that no event of the load is missed; the assignment also drops
  // the places on the previous banner.
  bannerEvents_ = {
      bannerView->OnAdLoaded.subscribe([this] { HandleAdLoaded(); }),
      bannerView->OnAdFailedToLoad.subscribe([this](const std::string& m) { HandleAdFailedToLoad(m); }),
      bannerView->OnAdOpening.subscribe([this] { HandleAdOpened(); }),
      bannerView->OnAdClosed.subscribe([this] { HandleAdClosed(); }),
      bannerView->OnAdLeftApplication.subscribe([this] { HandleAdLeftApplication(); }),
  };
  bannerView->loadAd(CreateAdRequest());
}

void MobAdsNetwork::LoadInterstitial(int id) {
  if (InterstitialIds.empty()) {
    // Nothing to rotate through: without this the rotation would never end.
    if (!warnedNoUnits_) Log::error("ad service: InterstitialIds is empty; no interstitial is loaded");
    warnedNoUnits_ = true;
    return;
  }
  // An id outside the list, say 5 with three units, goes to the rotation instead. The list is not
  // empty here, so the rotation comes back with a valid id and the two overloads do not call each
  // other without end.
  if (id < 0 || id >= int(InterstitialIds.size())) {
    LoadInterstitial();
    return;
  }
  if (!retry_.online(Slot::Interstitial, id)) return;
  if (interstitial) {
    // Dropped before destroy: a closed event from the old ad would otherwise ask for another load
    // in the middle of this one.
    RemoveInterstitialEvents();
    interstitial->destroy();
  }
  interstitial = std::make_shared<InterstitialAd>(InterstitialIds[size_t(id)]);
  interstitialEvents_ = {
      interstitial->OnAdLoaded.subscribe([this] { HandleInterstitialLoaded(); }),
      interstitial->OnAdFailedToLoad.subscribe([this](const std::string& m) { HandleInterstitialFailedToLoad(m); }),
      interstitial->OnAdOpening.subscribe([this] { HandleInterstitialOpened(); }),
      interstitial->OnAdClosed.subscribe([this] { HandleInterstitialClosed(); }),
      interstitial->OnAdLeftApplication.subscribe([this] { HandleInterstitialLeftApplication(); }),
      interstitial->OnAdFailedToShow.subscribe([this](const std::string& m) { HandleInterstitialFailedToShow(m); }),
  };
  interstitial->loadAd(CreateAdRequest());
}

void MobAdsNetwork::LoadInterstitial() {
  interstitialCounter += 1;
  if (interstitialCounter < int(InterstitialIds.size())) {
    LoadInterstitial(interstitialCounter);
  } else {
    interstitialCounter = 0;
    LoadInterstitial(0);
  }
}

void MobAdsNetwork::RemoveInterstitialEvents() { interstitialEvents_ = {}; }

void MobAdsNetwork::CreateAndLoadRewardedAd() {
  // Offline the current ad object stays, and update calls this again once the connection is back.
  if (!retry_.online(Slot::Rewarded)) return;
  rewardedAd = std::make_shared<RewardedAd>(RewardedVideoId);
  rewardedEvents_ = {
      rewardedAd->OnAdLoaded.subscribe([this] { HandleRewardedAdLoaded(); }),
      rewardedAd->OnAdFailedToLoad.subscribe([this](const std::string& m) { HandleRewardedAdFailedToLoad(m); }),
      rewardedAd->OnAdOpening.subscribe([this] { HandleRewardedAdOpening(); }),
      rewardedAd->OnAdFailedToShow.subscribe([this](const std::string& m) { HandleRewardedAdFailedToShow(m); }),
      rewardedAd->OnUserEarnedReward.subscribe([this] { OnSuccess(); }),
      rewardedAd->OnAdClosed.subscribe([this] { HandleRewardedAdClosed(); }),
  };
  rewardedAd->loadAd(CreateAdRequest());
}

void MobAdsNetwork::RemoveRewardedEvents() { rewardedEvents_ = {}; }

void MobAdsNetwork::finishRewarded(bool success) {
  // Taken out first: the callback may well ask for the next video.
  auto ok = std::move(successAction), fail = std::move(failAction);
  // A moved-from std::function may still hold something, so both are emptied by hand; a second
  // call for the same request then runs nothing.
  successAction = failAction = nullptr;
  if (success && ok) ok();
  if (!success && fail) fail();
}

void MobAdsNetwork::OnSuccess() { finishRewarded(true); }

void MobAdsNetwork::HandleAdLoaded() {
  retry_.loaded(Slot::Banner, BannerID);
  // Asked before the connection went: it waits for it to come back.
  if (!internetReachable() && bannerView && bannerView->visible()) {
    bannerView->hide();
    bannerBack_ = true;
  }
  Log::info("HandleAdLoaded event received");
}
void MobAdsNetwork::HandleAdFailedToLoad(const std::string& message) {
  if (retry_.newFailure(Slot::Banner, message))
    Log::info("HandleFailedToReceiveAd event received with message: " + message);
}
void MobAdsNetwork::HandleAdOpened() { Log::info("HandleAdOpened event received"); }
void MobAdsNetwork::HandleAdClosed() { Log::info("HandleAdClosed event received"); }
void MobAdsNetwork::HandleAdLeftApplication() { Log::info("HandleAdLeftApplication event received"); }

void MobAdsNetwork::HandleInterstitialLoaded() {
  if (interstitial) retry_.loaded(Slot::Interstitial, interstitial->unitId());
  Log::info("HandleInterstitialLoaded event received");
}
void MobAdsNetwork::HandleInterstitialFailedToLoad(const std::string& message) {
  if (retry_.newFailure(Slot::Interstitial, message))
    Log::info("HandleInterstitialFailedToLoad event received with message: " + message);
  RemoveInterstitialEvents();
  // The next unit in turn, after this one's wait.
  int next = interstitialCounter + 1 < int(InterstitialIds.size()) ? interstitialCounter + 1 : 0;
  // Moved on here because the retry loads the next unit by its id, which does not touch the
  // counter. With three units, a failure of unit 2 gives 0.
  interstitialCounter = next;
  if (interstitial) retry_.failed(Slot::Interstitial, interstitial->unitId(), next);
}
void MobAdsNetwork::HandleInterstitialOpened() { Log::info("HandleInterstitialOpened event received"); }
void MobAdsNetwork::HandleInterstitialClosed() {
  Log::info("HandleInterstitialClosed event received");
  RemoveInterstitialEvents();
  LoadInterstitial();
}
void MobAdsNetwork::HandleInterstitialLeftApplication() {
  Log::info("HandleInterstitialLeftApplication event received");
}
void MobAdsNetwork::HandleInterstitialFailedToShow(const std::string& message) {
  Log::info("HandleInterstitialFailedToShow event received with message: " + message);
  RemoveInterstitialEvents();
  LoadInterstitial();
}

void MobAdsNetwork::HandleRewardedAdLoaded() {
  retry_.loaded(Slot::Rewarded, RewardedVideoId);
  Log::info("RewardedAdLoaded event received");
}
void MobAdsNetwork::HandleRewardedAdFailedToLoad(const std::string& message) {
  RemoveRewardedEvents();
  // No callback is due here: ShowRewardedAd answers a request with Fail at once when the ad is not
  // loaded.
  retry_.failed(Slot::Rewarded, RewardedVideoId);
  if (retry_.newFailure(Slot::Rewarded, message))
    Log::info("RewardedAdFailedToLoad event received with message: " + message);
}
void MobAdsNetwork::HandleRewardedAdOpening() { Log::info("RewardedAdOpening event received"); }
void MobAdsNetwork::HandleRewardedAdFailedToShow(const std::string& message) {
  RemoveRewardedEvents();
  // The waiting request gets its Fail before rewardedAd is replaced, and the replacement is asked
  // for at once, without the retry wait.
  finishRewarded(false);
  CreateAndLoadRewardedAd();
  Log::info("RewardedAdFailedToShow event received with message: " + message);
}
void MobAdsNetwork::HandleRewardedAdClosed() {
  // No callback runs on closing: an earned reward runs Success through its own event, and a video
  // closed early gets neither. A pair left over is replaced by the next request.
  RemoveRewardedEvents();
  CreateAndLoadRewardedAd();
  Log::info("RewardedAdClosed event received");
}

void MobAdsNetwork::showBanner() {
  if (!bannerView) return;
  if (internetReachable()) bannerView->show();
  else bannerBack_ = true;
}

void MobAdsNetwork::HideBanner() {
  // Otherwise followConnection would show the banner again once the connection is back.
  bannerBack_ = false;
  if (bannerView) bannerView->hide();
}

// No full-screen ad comes up over a scene on its way out: it would freeze the next one.
void MobAdsNetwork::ShowInterstitial() {
  if (engine::World::current().leaving()) return;
  if (interstitial && interstitial->isLoaded() && internetReachable()) interstitial->show();
}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
  if (engine::World::current().leaving()) return;
  // Before the first load there is no ad object, so Fail runs directly and nothing is stored.
  if (!rewardedAd) {
    if (Fail) Fail();
    return;
  }
  // Stored before show, since the events that answer the request look for them here.
  successAction = std::move(Success);
  failAction = std::move(Fail);
  if (rewardedAd->isLoaded()) {
    rewardedAd->show();
    return;
  }
  // Runs Fail and clears both, so no later event can answer this request again.
  finishRewarded(false);
  Log::info("Rewarded ad is not ready yet");
}

void MobAdsNetwork::RateUs() { ParentalGate::openLink(storePage(PackageName)); }
