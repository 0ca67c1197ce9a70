#include "game/flow/loading_scene.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/scene_catalogue.h"
#include "game/flow/game_manager.h"
#include "game/flow/screen_fader.h"

namespace {
const char* const kScenes[] = {"1. MainMenu Scene",     "2. Selection Scene",  "3. FarmingPotatoes",
                               "4. Washing Potatoes(Factory)", "5. MiniGame", "6. PeelingPotatoesScene",
                               "7. PotatoSelection",    "8. Cutting Scene",    "9. Frying Scene",
                               "10. PackingScene",      "11. LoadingPackage Scene", "12. Final Scene",
                               "Fb Ad"};
}

std::string LoadingScene::sceneName(int number) {
  if (number < 0 || number >= int(std::size(kScenes))) return {};
  return kScenes[number];
}

float LoadingScene::roundTenth(float v) {
  // nearbyint follows the default rounding mode: to nearest, ties to even.
  return float(std::nearbyint(double(v) * 10.0) / 10.0);
}

void LoadingScene::LoadScene(int sceneNumber) {
  SceneNumber = sceneNumber;
  engine::loadScene("LoadingScene");
}

void LoadingScene::start() {
  engine::mainCamera().setAspect(1.5f);
  LoadingBar->fillAmount = 0;
  barFilled = false;
  LoadingTime = 0.3f;
  if (!GameManager::skip) GameManager::showBannerIfHidden();
  adsText->setActive(GameManager::showAds);
  interstitialLoaded = false;
}

void LoadingScene::update() {
  if (LoadingBar->fillAmount < 1) {
    resultant += LoadingTime * engine::Time::deltaTime();
    LoadingBar->fillAmount = std::clamp(roundTenth(resultant), 0.0f, 1.0f);
    if (!interstitialLoaded && LoadingBar->fillAmount * 100 >= 20) {
      bool quiet = SceneNumber == 2 || SceneNumber == 4 || SceneNumber == 6;
      if (quiet) {
        engine::Log::info("loading: 20% reached");
        interstitialLoaded = true;
      } else if (showVideoAd) {
        engine::Log::info("loading: 20% reached after a button");
        interstitialLoaded = true;
        showVideoAd = false;
      }
    }
  } else if (!barFilled) {
    barFilled = true;
    if (GameManager::showAds) {
      GameManager::showAds = false;
      if (auto* gm = engine::mainCameraObject() ? engine::mainCameraObject()->script<GameManager>() : nullptr)
        gm->ShowAdsOnScene();
    }
    if (ScreenFader::instance) ScreenFader::instance->sceneLoaded(1);
    goToNextScene();
  }
  char text[32];
  std::snprintf(text, sizeof text, "Loading: %.0f%%", double(LoadingBar->fillAmount) * 100.0);
  percentageText->text = text;
}

void LoadingScene::goToNextScene() {
  std::string name = sceneName(SceneNumber);
  engine::Log::info("loading screen: going to scene number " + std::to_string(SceneNumber) +
                    (name.empty() ? "" : " \"" + name + "\""));
  if (name.empty()) return;
  if (!engine::SceneCatalogue::fileOf(name)) {
    engine::Log::warn("loading screen: scene \"" + name + "\" is not shipped; staying here");
    return;
  }
  engine::loadScene(name);
}
