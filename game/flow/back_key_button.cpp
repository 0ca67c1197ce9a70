/*
 * Clicks its object's button on the back key, unless the scene is leaving or veiled.
 */
#include "game/flow/back_key_button.h"

void BackKeyButton::update() {
  engine::UIButton* b = gameObject().button();
  engine::World& w = engine::World::current();
  if (engine::Input::backDown() && b && b->interactable && !w.leaving() && !w.veiled()) b->click();
}
