// Every shipped scene: it loads, binds every field its scripts need, refers only to
// objects and files that exist, and carries the objects every scene needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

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
#include "game/rooms.h"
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
    EXPECT_TRUE(engine::Assets::find(kind, ref))
        << here << ": " << component << "." << key << " \"" << ref << "\" names no file";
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
          const int number = b->sceneNumber.numberFrom(name);
          EXPECT_FALSE(LoadingScene::sceneName(number).empty())
              << o.path() << ": scene number " << number << " is outside the catalogue";
          EXPECT_FALSE(b->sceneNumber.scene.empty())
              << o.path() << ": a bare scene number shifts when a room is added; name the scene or write \"next\"";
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

// The rooms' table is the map from a scene to its parts: every scene file under the game
// folder is a room's, each room's file runs its script, and its sound script makes the
// sounds of the folder the scene lies in.
TEST(SceneLint, EveryRoomsSceneFileRunsItsScriptAndItsSoundScriptMakesThatRoomsSounds) {
  namespace fs = std::filesystem;
  const fs::path gameDir = SPUD_DATA_DIR;
  std::set<std::string> listed;
  for (const Room& room : rooms()) {
    SCOPED_TRACE(std::string("room \"") + room.scene + "\"");
    listed.insert(room.sceneFile);
    std::ifstream in(gameDir / room.sceneFile);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(std::string("\"class\": \"") + room.script.name + "\""), std::string::npos)
        << room.sceneFile << " does not run " << room.script.name;
    if (!room.soundScript) continue;
    std::ifstream script(gameDir.parent_path() / "tools" / room.soundScript);
    ASSERT_TRUE(script) << "no tools/" << room.soundScript;
    std::stringstream body;
    body << script.rdbuf();
    std::string folder = fs::path(room.sceneFile).parent_path().string();
    EXPECT_NE(body.str().find("sound_room.sh\" " + folder + "\n"), std::string::npos)
        << room.soundScript << " does not make the sounds of " << folder;
  }
  for (const auto& entry : fs::recursive_directory_iterator(gameDir)) {
    std::string file = fs::relative(entry.path(), gameDir).string();
    if (file.ends_with(".scene.json")) {
      EXPECT_TRUE(listed.count(file)) << file << " is no room's scene file";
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
