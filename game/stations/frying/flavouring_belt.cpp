/*
 * Carries the filled tray along the belt in two legs, each begun by the power button and ended at
 * the front entry of stoppers. Presses and the per-frame update move phase_ on in turn: loaded
 * makes the button live, a press runs the conveyor, update notices the tray at its stop, and a
 * flavour press coats the chips before the second leg. The order of play is kept by which buttons
 * are live. Timed work runs as sequences on the station, and the picked flavour stays in
 * flavourChoice for the packing scene to read.
 */
#include "game/stations/frying/flavouring_belt.h"

#include <string>

#include "game/audio/sound_manager.h"
#include "game/flow/list_front.h"
#include "game/stations/frying/fry_chips_and_add_flavour.h"

using namespace engine;

namespace {
constexpr float kBeltSpeed = 2.0f;
}  // namespace

FlavouringBelt::FlavouringBelt(FryChipsAndAddFlavour& station) : ScriptPart(station), station_(station) {}

void FlavouringBelt::reset() {
  phase_ = Phase::Loading;
  if (UIButton* b = powerButton->button()) b->onClick([this] { PowerButtonPressed(); });
  // Each handler captures i by value, so button 2 still passes 2 after the loop has ended.
  for (size_t i = 0; i < flavourButtons.size(); ++i)
    if (UIButton* b = flavourButtons[i]->button()) b->onClick([this, i] { FlavourButtonPressed(int(i)); });
}

void FlavouringBelt::dress(int style) {
  for (GameObject* f : flavourOnChips) f->sprite()->setArt(flavours[size_t(style)].path);
}

void FlavouringBelt::loaded() {
  setButtonLive(*powerButton, true);
  phase_ = Phase::Loaded;
}

void FlavouringBelt::update() {
  if (phase_ == Phase::ToFlavour && chipsAtStop()) {
    atFlavourStop();
  } else if (phase_ == Phase::ToEnd) {
    Log::debug("Button Pressed");
    if (chipsAtStop()) atEndOfBelt();
  }
}

GameObject* FlavouringBelt::liveButton() const {
  if (FryChipsAndAddFlavour::usable(powerButton)) return powerButton;
  for (GameObject* b : flavourButtons)
    if (FryChipsAndAddFlavour::usable(b)) return b;
  return nullptr;
}

void FlavouringBelt::PowerButtonPressed() {
  // Off until coatWith turns it on again, so a second press cannot skip the flavouring stop.
  setButtonLive(*powerButton, false);
  startConveyor();
  if (phase_ == Phase::Loaded) {
    phase_ = Phase::ToFlavour;
  } else {
    Log::debug("press button");
    phase_ = Phase::ToEnd;
  }
}

void FlavouringBelt::atFlavourStop() {
  Log::debug("stopper 0 collided");
  phase_ = Phase::AtFlavour;
  standAtStop();
  for (GameObject* b : flavourButtons) setButtonLive(*b, true);
}

void FlavouringBelt::FlavourButtonPressed(int i) {
  flavourPS[size_t(i)]->play();
  sounds::effect(sprinkleSound);
  FryChipsAndAddFlavour::flavourChoice = i;
  phase_ = Phase::Coating;
  for (GameObject* b : flavourButtons) setButtonLive(*b, false);
  station_.startSequence(coatWith(i));
}

Task FlavouringBelt::coatWith(int flavour) {
  co_await wait(1.0);
  for (size_t k = 0; k < flavourOnChips.size(); ++k) {
    Log::debug(std::to_string(k));
    // The fades are not awaited: the power button comes on while the coating is still appearing.
    tweens().fade(*flavourOnChips[k], 1, 1.0f);
  }
  flavourPS[size_t(flavour)]->stop();
  station_.celebrateStep(cookedPotatoChips->position());
  setButtonLive(*powerButton, true);
  phase_ = Phase::Flavoured;
}

void FlavouringBelt::atEndOfBelt() {
  Log::debug("stopper 1 collided");
  phase_ = Phase::Done;
  standAtStop();
  station_.TaskComplete();
  station_.startSequence(station_.nextScene());
}

// The chips are at the next stop: it is passed, and the belt stands with the red lamp on.
void FlavouringBelt::standAtStop() {
  // Drop the stop just reached; the tray still overlaps it, and the second leg would otherwise end
  // on its first check.
  popFront(stoppers);
  redLight->setActive(true);
  stopConveyor();
}

void FlavouringBelt::startConveyor() {
  redLight->setActive(false);
  greenLight->setActive(true);
  conveyerSound->play();
  for (GameObject* w : wheel) FryChipsAndAddFlavour::setIdle(w, true);
  if (Collider* c = belt->collider()) c->conveyorSpeed = kBeltSpeed;
}

void FlavouringBelt::stopConveyor() {
  greenLight->setActive(false);
  conveyerSound->stop();
  for (GameObject* w : wheel) FryChipsAndAddFlavour::setIdle(w, false);
  if (Collider* c = belt->collider()) c->conveyorSpeed = 0;
}

// A stop is measured by its sprite's bounds, not by a collider; with no stops left, or no sprite
// on the next one, the answer is false.
bool FlavouringBelt::chipsAtStop() const {
  if (stoppers.empty() || !stoppers.front()->sprite()) return false;
  return cookedPotatoChips->boxCollider()->bounds().intersects(stoppers.front()->sprite()->bounds());
}

void FlavouringBelt::setButtonLive(GameObject& b, bool on) {
  if (b.button()) b.button()->interactable = on;
  FryChipsAndAddFlavour::setIdle(&b, on);
}
