/*
 * Reads a button's target from its scene file, and works out the number only when asked, since
 * "next" depends on the scene the button stands in.
 */
#include "game/flow/scene_target.h"

#include <nlohmann/json.hpp>

#include "game/rooms.h"

int SceneTarget::numberFrom(const std::string& from) const {
  if (scene.empty()) return number;
  if (scene != kNext) return sceneNumberOf(scene);
  int here = sceneNumberOf(from);
  // From scene 4 "next" gives 5; without the test, -1 for an unnumbered scene would become 0.
  return here < 0 ? -1 : here + 1;
}

void engine::FieldBinder<SceneTarget>::bind(const nlohmann::json& j, SceneTarget& out, BindContext& ctx) {
  // numberFrom() looks at the name first, so an old name left here would win over a bare number.
  out = {};
  if (j.is_number_integer()) {
    FieldBinder<int>::bind(j, out.number, ctx);
    return;
  }
  if (!j.is_string()) bindFail(std::string("expected a scene name, \"next\" or a number, got ") + jsonKind(j));
  out.scene = j.get<std::string>();
  if (out.scene != SceneTarget::kNext && sceneNumberOf(out.scene) < 0)
    bindFail("\"" + out.scene + "\" is no numbered room's scene");
}
