/*
 * Finds an asset's file by its reference and reads it as JSON, turning a failure of either step
 * into a SceneError.
 */
#include "engine/assets/json_asset.h"

#include <fstream>

namespace engine {

std::string jsonAssetFile(Assets::Kind kind, const std::string& ref, const std::string& what) {
  auto file = Assets::find(kind, ref);
  if (!file) throw SceneError("no " + what + " file for \"" + ref + "\"");
  return *file;
}

nlohmann::json readJsonFile(const std::string& file) {
  std::ifstream in(file);
  // With exceptions off, bad text gives a discarded value; a file that cannot be opened reads as
  // empty and ends the same way.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded()) throw SceneError(file + ": bad JSON");
  return j;
}

}  // namespace engine
