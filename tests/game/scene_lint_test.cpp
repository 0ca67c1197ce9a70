// Every shipped scene: it loads, binds every field its scripts need, refers only to
// objects and files that exist, and carries the objects every scene needs.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/scene/scene_loader.h"
#include "game/ads/mob_ads_network.h"
#include "game/audio/sound_manager.h"
#include "game/flow/go_to_next_scene_with_loading_script.h"
#include "game/flow/level_script.h"
#include "game/flow/loading_scene.h"
#include "game/flow/scene_change_button.h"
#include "game/flow/screen_fader.h"
#include "tests/harness/harness.h"

namespace {
using nlohmann::json;

// The component references the loader keeps as plain names: they must name files too.
void checkComponentAssets(const json& object, const std::string& path) {
  std::string here = path.empty() ? object.value("name", "?") : path + "/" + object.value("name", "?");
  auto expectAsset = [&](const char* component, const char* key, engine::Assets::Kind kind) {
    if (!object.contains(component) || !object[component].contains(key)) return;
    std::string ref = object[component][key].get<std::string>();
    if (ref.empty()) return;
    EXPECT_TRUE(engine::Assets::find(kind, ref)) << here << ": " << component << "." << key << " \"" << ref
                                                 << "\" names no file";
  };
  expectAsset("animator", "clip", engine::Assets::Kind::Anim);
  expectAsset("particles", "effect", engine::Assets::Kind::Effect);
  if (object.contains("children"))
    for (const json& c : object["children"]) checkComponentAssets(c, here);
}

TEST(SceneLint, EveryShippedSceneIsCompleteAndCarriesTheBoilerplate) {
  test::Harness h;  // sets up the game's folder, scripts and components
  ASSERT_FALSE(engine::SceneCatalogue::all().empty());
  ASSERT_TRUE(engine::SceneCatalogue::fileOf("LoadingScene")) << "the first scene of the game";
  for (const auto& [name, file] : engine::SceneCatalogue::all()) {
    SCOPED_TRACE("scene \"" + name + "\" (" + file + ")");
    auto r = engine::SceneLoader::loadFile(file);
    if (!r.ok) {  // go on: one broken scene must not hide the others
      ADD_FAILURE() << r.error;
      continue;
    }

    int soundManagers = 0, faders = 0, adServices = 0, leavers = 0, stations = 0;
    bool cheers = false;
    for (auto& root : r.scene.roots)
      root->forEachInHierarchy([&](engine::GameObject& o) {
        if (auto* sm = o.script<SoundManager>()) {
          ++soundManagers;
          cheers = !sm->arrayOfCheerUps.empty();
          EXPECT_EQ(o.name(), "SoundManager");
        }
        faders += o.script<ScreenFader>() != nullptr;
        adServices += o.script<MobAdsNetwork>() != nullptr;
        leavers += o.script<SceneChangeButton>() != nullptr || o.script<LoadingScene>() != nullptr;
        stations += o.script<LevelScript>() != nullptr;
        if (auto* b = o.script<GoToNextSceneWithLoadingScript>()) {
          EXPECT_FALSE(LoadingScene::sceneName(b->sceneNumber).empty())
              << o.path() << ": scene number " << b->sceneNumber << " is outside the catalogue";
        }
        if (o.script<SceneChangeButton>()) {
          EXPECT_TRUE(o.button()) << o.path() << ": a scene button without a button";
        }
      });
    EXPECT_EQ(soundManagers, 1);
    EXPECT_EQ(faders, 1);
    EXPECT_EQ(adServices, 1);
    if (leavers > 0) {
      EXPECT_EQ(faders, 1) << "a scene that leaves by a fade needs its fader";
    }
    if (stations > 0) {
      EXPECT_TRUE(cheers) << "a station that can complete needs at least one cheer";
    }
  }
}

// Apart from the rest: the clips and effects that scenes name are files of their own.
TEST(SceneLint, EveryAnimationClipAndParticleEffectIsAFile) {
  test::Harness h;
  for (const auto& [name, file] : engine::SceneCatalogue::all()) {
    SCOPED_TRACE("scene \"" + name + "\" (" + file + ")");
    std::ifstream in(file);
    json doc = json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded());
    for (const json& o : doc["objects"]) checkComponentAssets(o, "");
  }
}

}  // namespace
