#include "engine/scene/scene_catalogue.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {
namespace fs = std::filesystem;
namespace {
std::map<std::string, std::string> gScenes;
}

bool SceneCatalogue::scan(const std::string& gameDir, std::string& error) {
  gScenes.clear();
  std::error_code ec;
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(gameDir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (it->is_regular_file() && name.size() > 11 && name.ends_with(".scene.json")) files.push_back(it->path());
  }
  if (ec) {
    error = gameDir + ": " + ec.message();
    return false;
  }
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    std::ifstream in(f);
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("scene") || !j["scene"].is_string()) {
      error = f.string() + ": not a scene file (no \"scene\" name)";
      return false;
    }
    std::string scene = j["scene"].get<std::string>();
    if (gScenes.count(scene)) {
      error = f.string() + ": scene \"" + scene + "\" is also in " + gScenes[scene];
      return false;
    }
    gScenes[scene] = f.string();
  }
  return true;
}

std::optional<std::string> SceneCatalogue::fileOf(const std::string& sceneName) {
  auto it = gScenes.find(sceneName);
  if (it == gScenes.end()) return std::nullopt;
  return it->second;
}

const std::map<std::string, std::string>& SceneCatalogue::all() { return gScenes; }
void SceneCatalogue::add(const std::string& sceneName, const std::string& file) { gScenes[sceneName] = file; }

}  // namespace engine
