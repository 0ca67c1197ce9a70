#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "engine/math/vec.h"

namespace engine {

/// Finds the game's files. A reference "room/name" names a file of a room: "farm/shovel"
/// is art/shovel.svg, sounds/shovel.wav (or .ogg) or anim/shovel.json of the room folder
/// farm in the game folder or in one of its Config::roomFolders.
class Assets {
 public:
  enum class Kind { Art, Sound, Anim, Effect };
  /// The largest art file drawn; the game's own are a few KiB.
  static constexpr std::size_t kMaxArtBytes = 8 << 20;
  /// Sets the game folder references are found in (start-up, before any scene) and
  /// forgets what was found in the last one; root() is it ("" until set).
  static void setRoot(const std::string& gameDir);
  static const std::string& root();
  /// The file of a reference, or nothing when it does not exist, is no regular file or
  /// lies outside the game folder.
  static std::optional<std::string> find(Kind kind, const std::string& ref);
  /// Why `find` found nothing, in one line: "no art file for \"farm/shovel\"", naming the
  /// file that is there but refused and what it is ("... is a folder").
  static std::string whyMissing(Kind kind, const std::string& ref);
  /// Width and height of an art file's viewBox (1×1 when it has none).
  static Vec2 artSize(const std::string& ref);
  /// The game folder: $SPUDWORKS_DATA, or the installed data relative to the program, or
  /// Config::gameFolder beside or above the program (each holding Config::gameFolderHolds),
  /// or the folder the build was made from.
  static std::string locateRoot(const char* argv0);
};

}  // namespace engine
