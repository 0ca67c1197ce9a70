/*
 * Brings the boxes in one at a time and lets the player drag the front one to the truck's door.
 * rideIn() clears stop once a box is in place; load() sets it again, removes the box and either
 * sends for the next or ends the station. The objects in loads show the boxes inside the truck.
 */
#include "game/stations/truck/loading_script.h"

#include <algorithm>

#include "game/audio/sound_manager.h"
#include "game/menus/select_chips.h"

using namespace engine;

namespace {
constexpr float kReadyX = -1.5f;
constexpr float kRide = 3.0f;
constexpr float kStow = 0.4f;
// The truck waits for its last box to settle, then drives off past the right edge.
constexpr float kBeforeLeaving = 0.6f;
constexpr float kDriveOff = 2.5f;
constexpr float kGoneX = 12.0f;
}  // namespace

void LoadingScript::startLevel() {
  stop = true;
  const int style = SelectChips::choice;
  // A choice outside labelSprite leaves the labels with the pictures they have.
  if (style >= 0 && size_t(style) < labelSprite.size())
    for (GameObject* label : boxLabels)
      if (label->sprite()) label->sprite()->art = labelSprite[size_t(style)].path;
  slots_.clear();
  for (GameObject* l : loads) {
    // Kept because stowAway() moves a load to where the box was let go, then glides it back here.
    slots_.push_back(l->localPosition());
    l->setActive(false);
  }
  runConveyor(true);
  startSequence(rideIn());
}

void LoadingScript::runConveyor(bool on) {
  if (ConveyerSound) {
    if (on) ConveyerSound->play();
    else ConveyerSound->stop();
  }
  for (GameObject* w : wheel) setIdle(w, on);
}

Task LoadingScript::rideIn() {
  if (box.empty()) co_return;
  GameObject& next = *box.front();
  co_await tweens().move(next, {kReadyX, next.position().y, 0}, kRide);
  // Checked again, as the list may have changed during the ride.
  if (box.empty()) co_return;
  GameObject* b = box.front();
  if (b->collider()) b->collider()->setEnabled(true);
  setIdle(b, true);
  runConveyor(false);
  stop = false;
}

void LoadingScript::OnTouchBegin() {
  refreshLocation();
  if (stop || box.empty()) return;
  pickUpFrom({box.front()}, indicator1);
}

Hint LoadingScript::currentHint() const {
  if (stop || box.empty()) return {};
  return Hint::drag(box.front(), door);
}

void LoadingScript::OnTouchMoved() {
  if (GameObject* b = dragOnto(*door, indicator1)) load(*b);
}

void LoadingScript::OnTouchEnded() { letGo(indicator1); }

void LoadingScript::load(GameObject& b) {
  b.setActive(false);
  stowAway(b);
  celebrateStep(door->position());
  // The box must still be listed, since the found position is erased untested.
  box.erase(std::find(box.begin(), box.end(), &b));
  stop = true;
  if (!box.empty()) {
    runConveyor(true);
    startSequence(bringNextBox());
  } else {
    if (ConveyerSound) ConveyerSound->stop();
    TaskComplete();
    startSequence(nextScene());
    // Started beside nextScene() rather than after it, so the truck's departure does not hold that
    // up.
    startSequence(driveOff());
  }
}

// The loads already shown are counted to find the next: with two active, i is 2 and the third load
// is used.
void LoadingScript::stowAway(const GameObject& b) {
  // Stacked from the bottom, in the order they go in.
  const size_t i = size_t(std::count_if(loads.begin(), loads.end(), [](GameObject* l) { return l->activeOwn(); }));
  if (i >= loads.size() || i >= slots_.size()) return;
  GameObject& l = *loads[i];
  l.setActive(true);
  l.setPosition(b.position());
  tweens().moveLocal(l, slots_[i], kStow).ease(Ease::QuadOut);
}

Task LoadingScript::driveOff() {
  co_await wait(kBeforeLeaving);
  sounds::effect(engineSound);
  const Vec3 at = truck->position();
  co_await tweens().move(*truck, {kGoneX, at.y, at.z}, kDriveOff).ease(Ease::QuadIn);
}

Task LoadingScript::bringNextBox() {
  co_await wait(1.0);
  co_await rideIn();
}
