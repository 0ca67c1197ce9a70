/*
 * Sums game time until `seconds` or a press deactivates the object.
 */
#include "game/flow/picture_card.h"

void PictureCard::update() {
  shown_ += engine::Time::deltaTime();
  if (engine::Input::pointerDown() || shown_ >= seconds) gameObject().setActive(false);
}
