/*
 * Joins the world's screen layers from start to destroy, and passes the back key to a button only
 * while that is shown and interactable.
 */
#include "game/flow/pop_up.h"

using namespace engine;

void PopUp::start() { World::current().addScreenLayer(this); }

void PopUp::onDestroy() { World::current().removeScreenLayer(this); }

void PopUp::backPressed() {
  if (backButton && backButton->activeInTree() && backButton->button() && backButton->button()->interactable)
    backButton->button()->click();
}
