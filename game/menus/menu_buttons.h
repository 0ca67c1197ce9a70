#pragma once
#include "engine/script_api.h"

namespace menus {

/// Switches an object's animation on or off; objects without one are left alone.
void setAnimation(engine::GameObject* o, bool on);
/// Makes a menu button live (clickable, animated) or dead (unclickable, still).
void setLive(engine::GameObject* b, bool on);
/// Whether a shown button would take a click now.
bool isLive(const engine::GameObject* b);

}  // namespace menus
