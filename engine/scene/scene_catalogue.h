#pragma once
#include <map>
#include <optional>
#include <string>

namespace engine {

/// The scene files a game ships, by scene name.
class SceneCatalogue {
 public:
  /// Lists `file` under `sceneName` once it has read that the file is a scene file giving
  /// itself that name; false with the error (naming the file) when it is not, or when
  /// another file has that name already. With `within` (the game folder) set, a file whose
  /// real place is outside it is refused.
  static bool addFile(const std::string& sceneName, const std::string& file, std::string& error,
                      const std::string& within = {});
  /// The file listed under the name; none when no file is.
  static std::optional<std::string> fileOf(const std::string& sceneName);
  /// Every scene name and its file, by name.
  static const std::map<std::string, std::string>& all();
  /// Lists a file without reading it (tests that write their own scenes).
  static void add(const std::string& sceneName, const std::string& file);
  /// Forgets every listing (a new run or test fills it again).
  static void clear();
};

}  // namespace engine
