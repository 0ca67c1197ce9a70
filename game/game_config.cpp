/*
 * Fills in fixed start-up values; the layer names go in by SortingLayer order, so a layer's index
 * equals its enum value.
 */
#include "game/game_config.h"

#include <iterator>

#include "game/flow/sorting_layer.h"

engine::Config gameConfig() {
  engine::Config c;
  c.roomFolders = {"", "stations"};
  c.gameFolder = "game";
  c.gameFolderHolds = "flow";
  c.sortingLayers.assign(std::begin(kSortingLayerNames), std::end(kSortingLayerNames));
  c.aspect = 1.5f;
  return c;
}
