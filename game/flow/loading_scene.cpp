/*
 * Leads from one scene to the next: LoadScene() stores the wanted number in a static and loads the
 * loading screen, whose start() prepares banner, map and rest and whose update() fills the bar. An
 * open rest screen returns from update() early, so the bar stands still until it closes. Once the
 * bar is full, an armed advertisement comes first, then the fader, then the request for the scene.
 */
#include "game/flow/loading_scene.h"

#include "engine/scene/scene_catalogue.h"
#include "game/ads/internet.h"
#include "game/flow/factory_run.h"
#include "game/flow/game_manager.h"
#include "game/flow/play_clock.h"
#include "game/flow/screen_fader.h"
#include "game/rooms.h"

std::string LoadingScene::sceneName(int number) {
  const Room* room = roomOfNumber(number);
  return room ? room->scene : "";
}

int LoadingScene::numberOf(const std::string& name) { return sceneNumberOf(name); }

void LoadingScene::LoadScene(int sceneNumber) {
  SceneNumber = sceneNumber;
  engine::loadScene(scenes::kLoading);
}

void LoadingScene::start() {
  resetBar(0.3f);
  interstitialLoaded = false;
  if (!GameManager::skip) GameManager::showBannerIfHidden();
  adsText->setActive(GameManager::showAds && internetReachable());
  showMap();
  // Between two stations is the natural break for a rest.
  PlayClock::rollDay();
  // The day was rolled first, so minutes from an earlier day do not start a rest today.
  if (PlayClock::breakDue() && !PlayClock::onBreak()) PlayClock::beginBreak();
  if (PlayClock::onBreak()) rest->open();
}

void LoadingScene::showMap() {
  // A number without a place on the map gives a negative value, and the map stays hidden.
  int place = factory_run::placeOf(SceneNumber);
  map->gameObject().setActive(place >= 0);
  map->moveTo(mapSpot);
  if (place >= 0) map->show(factory_run::doneBefore(place), place);
}

void LoadingScene::noteTwentyPercent() {
  // The fill moves in tenths, so the mark is met once the unrounded total passes 0.15, about half
  // a second in at 0.3 per second.
  if (interstitialLoaded || LoadingBar->fill * 100 < 20) return;
  // Only a diagnostic: nothing is shown here.
  const Room* to = roomOfNumber(SceneNumber);
  if (to && to->interstitialAhead) {
    engine::Log::info("loading: 20% reached");
    interstitialLoaded = true;
  } else if (showVideoAd) {
    engine::Log::info("loading: 20% reached after a button");
    interstitialLoaded = true;
    showVideoAd = false;
  }
}

void LoadingScene::update() {
  if (rest->isOpen()) return;
  if (filling()) {
    advanceBar();
    noteTwentyPercent();
  } else if (!barFilled) {
    barFilled = true;
    if (GameManager::showAds) {
      // Disarmed even when no manager is found, so one arming serves one pass.
      GameManager::showAds = false;
      if (auto* gm = engine::mainCameraObject() ? engine::mainCameraObject()->script<GameManager>() : nullptr)
        gm->ShowAdsOnScene();
    }
    // Cover only for a scene that will come: a number that loads nothing leaves the
    // full bar in sight rather than a black screen for good.
    std::string name = sceneName(SceneNumber);
    if (ScreenFader::instance && !name.empty() && engine::SceneCatalogue::fileOf(name))
      ScreenFader::instance->sceneLoaded(1);
    goToNextScene();
  }
  showPercentage();
}

void LoadingScene::goToNextScene() {
  std::string what = "loading screen: scene number " + std::to_string(SceneNumber);
  std::string name = sceneName(SceneNumber);
  if (name.empty()) {
    engine::Log::warn(what + " is outside the catalogue; staying here");
    return;
  }
  loadIfShipped(name, what);
}
