#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/assets.h"
#include "engine/scene/scene_error.h"

namespace engine {

/// The file of a JSON asset "room/name" of a kind; throws a SceneError (Assets::whyMissing).
std::string jsonAssetFile(Assets::Kind kind, const std::string& ref);
/// The largest clip or effect file read.
constexpr std::size_t kMaxJsonAssetBytes = 1 << 20;
/// The JSON of a file of the game folder; throws a SceneError naming the file.
nlohmann::json readJsonFile(const std::string& file);

/// A JSON asset (an animation clip, a particle effect) made by `parse` once per run and
/// shared from then on; errors name the file.
template <class T>
std::shared_ptr<const T> loadJsonAsset(Assets::Kind kind, const std::string& ref, T (*parse)(const nlohmann::json&)) {
  static std::map<std::string, std::shared_ptr<const T>> cache;
  std::string file = jsonAssetFile(kind, ref);
  if (auto it = cache.find(file); it != cache.end()) return it->second;
  nlohmann::json j = readJsonFile(file);
  try {
    auto made = std::make_shared<const T>(parse(j));
    cache[file] = made;
    return made;
  } catch (const SceneError& e) {
    throw SceneError(file + ": " + e.what());
  }
}

}  // namespace engine
