#include "engine/core/config.h"

#include <utility>

#include "engine/assets/assets.h"

namespace engine {
namespace {
Config gConfig;
}

void configure(Config config) {
  if (config.sortingLayers.empty()) config.sortingLayers.emplace_back("Default");
  if (config.roomFolders.empty()) config.roomFolders.emplace_back();
  gConfig = std::move(config);
  Assets::setRoot(Assets::root());  // forgets what the old search found
}

const Config& config() { return gConfig; }

bool parseSortingLayer(const std::string& name, int& out) {
  for (size_t i = 0; i < gConfig.sortingLayers.size(); ++i)
    if (name == gConfig.sortingLayers[i]) {
      out = int(i);
      return true;
    }
  return false;
}

}  // namespace engine
