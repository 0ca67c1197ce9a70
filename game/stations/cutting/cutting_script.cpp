/*
 * Runs the cutting station as a cycle of phases: Feeding, SlidingIn, Cranking, then Feeding again
 * or Done. A potato dragged onto the opening slides in and gives way to the front picture of
 * potatoInMachine, and the handle gets its crank script. Each call of GenerateChips() then brings
 * out one piece, and the call after the last piece ends the potato. potatoInMachine loses one
 * entry per potato, and the station is finished when it is empty.
 */
#include "game/stations/cutting/cutting_script.h"

#include "game/audio/sound_manager.h"
#include "game/flow/list_front.h"
#include "game/menus/select_chips.h"
#include "game/stations/cutting/handle_rotation.h"

using namespace engine;

namespace {
const Vec3 kAboveOpening{1.5f, 1.7f, 0};
const Vec3 kInsideMachine{1.5f, 0.52f, 0};
constexpr int kInMachineOrder = 8;
}  // namespace

void CuttingScript::startLevel() {
  stop = false;
  phase_ = Phase::Feeding;
  insideHeight_ = 1;
  slicePlaces_.clear();
  // Places are stored by index and later applied to slicesR, so slices and slicesR must hold the
  // same pieces in the same order.
  for (GameObject* s : slices) slicePlaces_.push_back(s->position());
  const ArtRef* look = nullptr;
  switch (SelectChips::choice) {
    case 0: look = &potatoSticksSprite; break;
    case 1: look = &tortillaChipsSprite; break;
    case 2: look = &potatoChipsSprite; break;
    default: break;  // an unknown style keeps the pieces as the scene made them
  }
  if (look)
    for (GameObject* s : slices)
      if (s->sprite()) s->sprite()->art = look->path;
}

void CuttingScript::OnTouchBegin() {
  refreshLocation();
  // Touches count in Feeding alone, so no second potato can be picked up while one slides in or is
  // being cut.
  if (stop || potatos.empty() || phase_ != Phase::Feeding) return;
  if (pickUpFrom(potatos, indicator1)) setPotatoesIdle(false);
}

Hint CuttingScript::currentHint() const {
  // The crank turns counter-clockwise about its pivot, from wherever its knob now is.
  if (handle->script<handleRotation>()) return Hint::turn(handle, handle, 1);
  if (stop || phase_ != Phase::Feeding) return {};
  // The potatoes already cut stay in the list, hidden.
  for (GameObject* p : potatos)
    if (p->activeInTree()) return Hint::drag(p, openeing);
  return {};
}

void CuttingScript::OnTouchMoved() {
  if (GameObject* potato = dragOnto(*openeing, indicator1)) dropIntoMachine(*potato);
}

void CuttingScript::OnTouchEnded() {
  if (letGo(indicator1)) setPotatoesIdle(true);
}

void CuttingScript::dropIntoMachine(GameObject& potato) {
  // Refills the pieces that the last potato used up. Until this moment its cut pieces stay
  // visible.
  ResetValues();
  // Set before the sequence starts, so that touches are already refused during its three seconds.
  phase_ = Phase::SlidingIn;
  potato.forEachSprite([this](Sprite& s) {
    s.layer = int(setup_.releaseLayer);
    s.order = kInMachineOrder;
  });
  potato.setParent(nullptr);
  startSequence(slideIn(&potato));
}

// Over the opening, tipped on its side and down inside; then the crank may turn.
Task CuttingScript::slideIn(GameObject* potato) {
  // Three steps of one second each: to above the opening, a quarter turn, then 1.18 straight down,
  // from a height of 1.7 to 0.52.
  co_await tweens().move(*potato, kAboveOpening, 1.0f);
  co_await tweens().turnBy(*potato, -90.0f, 1.0f);
  co_await tweens().move(*potato, kInsideMachine, 1.0f);
  potato->setActive(false);
  GameObject* inside = front(potatoInMachine);
  if (inside) {
    inside->setActive(true);
    celebrateStep(inside->position());
  } else {
    sounds::effect(completeSound);
  }
  // The script lives only while this potato is being cut. currentHint() and the autoplay player
  // both take its presence to mean that the crank is the current step.
  auto& crank = handle->addScript<handleRotation>();
  crank.rotationSpeed = 1;
  crank.gearSound = gearSound;
  crank.indicator = indicator2;
  crank.ArrowIndicator = arrowIndicator;
  indicator2->setActive(true);
  // The way to turn shows for as long as the crank is the step.
  arrowIndicator->setActive(true);
  anticlockwise = true;
  phase_ = Phase::Cranking;
  stop = false;
}

// Ten pieces need eleven calls: ten bring out a piece each, and the eleventh finds the list empty
// and ends the potato.
void CuttingScript::GenerateChips() {
  Log::debug("chips pieces left: " + std::to_string(slices.size()));
  GameObject* inside = front(potatoInMachine);
  if (!slices.empty()) {
    // The last entry is never drawn while others remain, so it always comes out last.
    size_t i = size_t(Random::range(0, int(slices.size()) - 1));
    slices[i]->setActive(true);
    slices.erase(slices.begin() + long(i));
    sounds::effect(chopSound);
    // The potato inside shrinks by a twentieth per piece: after 10 pieces it stands at half
    // height, and 20 would bring it to 0, which limits how many pieces one potato can have.
    insideHeight_ -= 0.05f;
    if (inside) inside->setLocalScale({1, insideHeight_});
    return;
  }
  // The list stays empty until the next potato drops in, so without the phase check a further call
  // would use up another potato.
  if (phase_ == Phase::Cranking) potatoUsedUp(inside);
}

void CuttingScript::potatoUsedUp(GameObject* inside) {
  arrowIndicator->setActive(false);
  if (inside) inside->setActive(false);
  popFront(potatoInMachine);
  if (auto* crank = handle->script<handleRotation>()) handle->removeScript(crank);
  // Back to the start angle, so each potato begins with the knob in the same place.
  handle->setRotation(0);
  sounds::stopLoop();
  insideHeight_ = 1;
  setPotatoesIdle(true);
  if (!potatoInMachine.empty()) {
    stop = false;
    phase_ = Phase::Feeding;
  } else {
    Log::debug("Finished");
    stop = true;
    phase_ = Phase::Done;
    startSequence(runDownTheBelt());
  }
}

void CuttingScript::ResetValues() {
  slices = slicesR;
  // Stops at the shorter of the two lists, so a piece without a stored place is left untouched.
  for (size_t i = 0; i < slices.size() && i < slicePlaces_.size(); ++i) {
    slices[i]->setActive(false);
    slices[i]->setPosition(slicePlaces_[i]);
  }
}

void CuttingScript::setPotatoesIdle(bool on) {
  for (GameObject* p : potatos) setIdle(p, on);
}

Task CuttingScript::runDownTheBelt() {
  // Gives the last pieces four seconds on the moving belt before it stops.
  co_await wait(4.0);
  if (conveyerSound) conveyerSound->stop();
  for (GameObject* w : wheels) setIdle(w, false);
  if (belt->collider()) belt->collider()->conveyorSpeed = 0;
  TaskComplete();
  startSequence(nextScene());
}
