#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/scene/field_binders.h"

/// Where a scene-number button goes, as its scene file writes it: a numbered room's scene
/// name, "next" (the numbered room after the button's own in the order of play), or a
/// bare scene number. The number follows from the rooms, so a room put in between moves
/// no button.
struct SceneTarget {
  static constexpr const char* kNext = "next";
  std::string scene;  ///< a room's scene name or kNext; empty for a bare number
  int number = 0;     ///< the bare number

  /// The scene number to ask the loading screen for, from a button in the scene `from`;
  /// -1 (a number that loads nothing) for "next" from a scene without a number.
  int numberFrom(const std::string& from) const;
};

namespace engine {
template <>
struct FieldBinder<SceneTarget> {
  static std::string typeName() { return "scene name, \"next\" or scene number"; }
  static void bind(const nlohmann::json& j, SceneTarget& out, BindContext&);
};
}  // namespace engine
