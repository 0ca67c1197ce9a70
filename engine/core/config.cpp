#include "engine/core/config.h"

#include <string>
#include <utility>

#include "engine/assets/assets.h"
#include "engine/core/log.h"

namespace engine {
namespace {
Config gConfig;
}

void configure(Config config) {
  if (config.sortingLayers.empty()) config.sortingLayers.emplace_back("Default");
  if (config.sortingLayers.size() > Config::kMaxSortingLayers) {
    // Kept out rather than wrapped onto the first layer: a scene naming one is refused at load.
    Log::error("configure: " + std::to_string(config.sortingLayers.size()) +
               " sorting layers, the draw order has room for " + std::to_string(Config::kMaxSortingLayers) + "; \"" +
               config.sortingLayers[Config::kMaxSortingLayers] + "\" and later are unknown");
    config.sortingLayers.resize(Config::kMaxSortingLayers);
  }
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
