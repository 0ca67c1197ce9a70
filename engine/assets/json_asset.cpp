/*
 * Resolves a JSON asset reference to its file and parses such files, turning a missing, unreadable
 * or malformed one into a SceneError.
 */
#include "engine/assets/json_asset.h"

#include "engine/core/read_file.h"

namespace engine {

std::string jsonAssetFile(Assets::Kind kind, const std::string& ref) {
  auto file = Assets::find(kind, ref);
  if (!file) throw SceneError(Assets::whyMissing(kind, ref));
  return *file;
}

nlohmann::json readJsonFile(const std::string& file) {
  FileRead read = readFile(file, kMaxJsonAssetBytes, Assets::root());
  if (!read.ok()) throw SceneError(read.line(file));
  // With exceptions off, malformed text yields a discarded value, which the next check must catch
  // before callers use it.
  nlohmann::json j = nlohmann::json::parse(read.text, nullptr, false);
  if (j.is_discarded()) throw SceneError(file + ": bad JSON");
  return j;
}

}  // namespace engine
