/*
 * Null-tolerant helpers around one idea of a live button: setLive() writes the interactable flag,
 * and isLive() also requires the button to be active in the tree.
 */
#include "game/menus/menu_buttons.h"

namespace menus {

void setAnimation(engine::GameObject* o, bool on) {
  if (o && o->animator()) o->animator()->enabled = on;
}

void setLive(engine::GameObject* b, bool on) {
  if (!b) return;
  if (auto* ui = b->button()) ui->interactable = on;
  setAnimation(b, on);
}

bool isLive(const engine::GameObject* b) { return b && b->activeInTree() && b->button() && b->button()->interactable; }

}  // namespace menus
