/*
 * Keeps one map, shared by the whole process, from scene names to file paths. addFile reads and
 * checks a file before listing it, and every refusal returns before the map is written, so a
 * failed call leaves the listing as it was. add writes unchecked and replaces an earlier entry.
 */
#include "engine/scene/scene_catalogue.h"

#include <nlohmann/json.hpp>

#include "engine/core/read_file.h"
#include "engine/scene/scene_loader.h"

namespace engine {
namespace {
std::map<std::string, std::string> gScenes;
}

bool SceneCatalogue::addFile(const std::string& sceneName, const std::string& file, std::string& error,
                             const std::string& within) {
  FileRead read = readFile(file, SceneLoader::kMaxFileBytes, within);
  if (!read.ok()) {
    error = read.line(file) + " (the scene file of \"" + sceneName + "\")";
    return false;
  }
  // With exceptions off, bad JSON comes back as a discarded value, which the next test refuses.
  auto j = nlohmann::json::parse(read.text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("scene") || !j["scene"].is_string()) {
    error = file + ": not a scene file (no \"scene\" name)";
    return false;
  }
  if (j["scene"].get<std::string>() != sceneName) {
    error = file + ": holds scene \"" + j["scene"].get<std::string>() + "\", not \"" + sceneName + "\"";
    return false;
  }
  // The same name with the same path passes, so adding a file twice succeeds. Paths are compared
  // as text.
  if (auto known = gScenes.find(sceneName); known != gScenes.end() && known->second != file) {
    error = file + ": scene \"" + sceneName + "\" is also in " + known->second;
    return false;
  }
  gScenes[sceneName] = file;
  return true;
}

std::optional<std::string> SceneCatalogue::fileOf(const std::string& sceneName) {
  auto it = gScenes.find(sceneName);
  if (it == gScenes.end()) return std::nullopt;
  return it->second;
}

const std::map<std::string, std::string>& SceneCatalogue::all() { return gScenes; }
void SceneCatalogue::add(const std::string& sceneName, const std::string& file) { gScenes[sceneName] = file; }
void SceneCatalogue::clear() { gScenes.clear(); }

}  // namespace engine
