#pragma once
#include <string>
#include <vector>

namespace engine {

/// What a game tells the engine before it opens its first scene: where its files lie, the
/// names of its sorting layers and the camera's shape. An engine that is told nothing runs
/// with these defaults: rooms straight under the game folder, one layer, a square view.
struct Config {
  /// Folders under the game folder that hold rooms, searched in order when a reference
  /// "room/name" is found ("" is the game folder itself).
  std::vector<std::string> roomFolders{""};
  /// The game folder's name, looked for beside and above the program, and a folder inside
  /// it that tells it apart from other folders of that name (empty: any will do).
  std::string gameFolder = "game", gameFolderHolds;
  /// Sorting layer names in draw order. Scene files name a layer by these; a sprite's
  /// layer is its place in this list, the first unless told otherwise. The draw order has
  /// room for kMaxSortingLayers.
  std::vector<std::string> sortingLayers{"Default"};
  static constexpr size_t kMaxSortingLayers = 4;
  /// The camera's width over height as every scene opens, until a script sets it.
  float aspect = 1.0f;
};

/// Puts a configuration into effect for the whole process: the asset search, the layer
/// names that scene files are read with and the aspect of every scene opened from now on.
/// Call it at start-up, before any scene opens.
void configure(Config config);
/// The configuration in effect (the defaults until configure() is called).
const Config& config();

/// The sorting layer that `name` names in the configuration; false when none does.
bool parseSortingLayer(const std::string& name, int& out);

}  // namespace engine
