#pragma once
#include <map>
#include <optional>
#include <string>

namespace engine {

/// The shipped scene files by scene name, found under the game folder (*.scene.json).
class SceneCatalogue {
 public:
  /// Scans the folder; a file that is not a scene file is named in `error`.
  static bool scan(const std::string& gameDir, std::string& error);
  static std::optional<std::string> fileOf(const std::string& sceneName);
  static const std::map<std::string, std::string>& all();
  static void add(const std::string& sceneName, const std::string& file);
};

}  // namespace engine
