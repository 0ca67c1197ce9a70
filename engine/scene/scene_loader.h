#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/scene/loaded_scene.h"

namespace engine {

class GameObject;

/// Builds scenes from their JSON files. Everything it binds is checked: bad JSON, an
/// unknown key, class or field, a wrong type, a dangling reference, a missing asset, a
/// required field left out or null, a list of another size than its script states, or
/// children nested too deep is refused with one line naming the file, the object and the
/// field.
class SceneLoader {
 public:
  struct Result {
    bool ok = false;
    std::string error;  ///< the one line, when !ok
    LoadedScene scene;
  };
  /// The largest scene or part file read; the shipped ones are a few dozen KiB.
  static constexpr std::size_t kMaxFileBytes = 4 << 20;
  /// A scene may share at most this many part files.
  static constexpr std::size_t kMaxParts = 32;
  /// A scene file; with `within` set (the game folder), one whose real place is outside it
  /// is refused.
  static Result loadFile(const std::string& path, const std::string& within = {});
  /// A scene from its text; errors name it `fileLabel`. Part files are read from the game
  /// folder.
  static Result loadText(const std::string& text, const std::string& fileLabel);

  /// A parser for one component key of an object ("sprite", "body", ...). It throws a
  /// SceneError naming the bad key inside the component. Components are built in the
  /// order their parsers were added, so a later one may default from an earlier one.
  using ComponentParser = std::function<void(const nlohmann::json&, GameObject&)>;
  /// Adds the parser for `key` (before the first scene is read); a key added twice keeps
  /// its place and takes the new parser.
  static void addComponent(const std::string& key, ComponentParser parser);
  /// Whether a parser for `key` was added.
  static bool hasComponent(const std::string& key);
};

/// Throws a SceneError unless every key of `j` is one of `allowed`.
void checkKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed);

}  // namespace engine
