/*
 * Updates the belt each frame, starts the fryer in the chosen style, and lets a live belt button
 * take the hint before the fryer.
 */
#include "game/stations/frying/fry_chips_and_add_flavour.h"

#include <algorithm>

#include "game/menus/select_chips.h"

void FryChipsAndAddFlavour::startLevel() {
  stop = true;
  fryer.reset();
  belt.reset();
}

void FryChipsAndAddFlavour::updateLevel() {
  belt.update();
  // Fryer::start leaves Waiting at once, so this runs once per reset.
  if (fryer.phase() == Fryer::Phase::Waiting && !isRateUsActive) {
    const int style = std::clamp(SelectChips::choice, 0, 2);
    belt.dress(style);
    fryer.start(style);
  }
}

Hint FryChipsAndAddFlavour::currentHint() const {
  if (engine::GameObject* b = belt.liveButton()) return Hint::tap(b);
  return fryer.currentHint();
}
