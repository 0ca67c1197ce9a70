#include "game/flow/loading_scene.h"

#include <iterator>

#include "engine/scene/scene_catalogue.h"
#include "game/ads/internet.h"
#include "game/flow/factory_run.h"
#include "game/flow/game_manager.h"
#include "game/flow/play_clock.h"
#include "game/flow/screen_fader.h"

namespace {
const char* const kScenes[] = {"1. MainMenu Scene",
                               "2. Selection Scene",
                               "3. FarmingPotatoes",
                               "4. Washing Potatoes(Factory)",
                               "5. MiniGame",
                               "6. PeelingPotatoesScene",
                               "7. PotatoSelection",
                               "8. Cutting Scene",
                               "9. Frying Scene",
                               "10. PackingScene",
                               "11. LoadingPackage Scene",
                               "12. Final Scene",
                               "Fb Ad"};
}

std::string LoadingScene::sceneName(int number) {
  if (number < 0 || number >= int(std::size(kScenes))) return {};
  return kScenes[number];
}

int LoadingScene::numberOf(const std::string& name) {
  for (int n = 0; n < int(std::size(kScenes)); ++n)
    if (name == kScenes[n]) return n;
  return -1;
}

void LoadingScene::LoadScene(int sceneNumber) {
  SceneNumber = sceneNumber;
  engine::loadScene("LoadingScene");
}

void LoadingScene::start() {
  resetBar(0.3f);
  if (!GameManager::skip) GameManager::showBannerIfHidden();
  adsText->setActive(GameManager::showAds && internetReachable());
  showMap();
  // Between two stations is the natural break for a rest.
  PlayClock::rollDay();
  if (PlayClock::breakDue() && !PlayClock::onBreak()) PlayClock::beginBreak();
  if (PlayClock::onBreak()) rest->open();
}

void LoadingScene::showMap() {
  int place = factory_run::placeOf(SceneNumber);
  map->gameObject().setActive(place >= 0);
  map->moveTo(mapSpot);
  if (place >= 0) map->show(factory_run::doneBefore(place), place);
}

void LoadingScene::update() {
  if (rest->isOpen()) return;
  if (filling()) {
    advanceBar(SceneNumber, showVideoAd);
  } else if (!barFilled) {
    barFilled = true;
    if (GameManager::showAds) {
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
