#pragma once
#include <string>

namespace engine {

/// An art reference "room/name" (an SVG of the room's art folder) for scripts that swap pictures.
struct ArtRef {
  std::string path;
  /// No art: a sprite given it shows nothing.
  bool empty() const { return path.empty(); }
  bool operator==(const ArtRef&) const = default;
};

}  // namespace engine
