/*
 * Stops game time and shows a veil until the question is answered. ask() stores the callback and
 * the running time scale; both buttons, the tap beside and the back key end in answer(), which
 * restores time before it runs the callback.
 */
#include "game/flow/leave_question.h"

#include "game/audio/sound_manager.h"

using namespace engine;

void LeaveQuestion::start() {
  veil->setActive(false);
  if (auto* b = houseButton->button()) b->onClick([this] { answer(true); });
  for (GameObject* o : {playButton, beside})
    if (auto* b = o->button()) b->onClick([this] { answer(false); });
  World::current().addScreenLayer(this);
}

void LeaveQuestion::onDestroy() {
  World::current().removeScreenLayer(this);
  // The scene ends with the question up: the next one must not start frozen.
  if (frozen_) Time::setTimeScale(timeScale_);
}

bool LeaveQuestion::isOpen() const { return veil->activeInTree(); }

bool LeaveQuestion::ask(std::function<void()> onHome) {
  World& w = World::current();
  // A scale of zero means time is already frozen; saving it would make answer() restore a
  // standstill.
  if (isOpen() || w.leaving() || w.veiled() || Time::timeScale() == 0) return false;
  Log::info("leave question: home or play on?");
  onHome_ = std::move(onHome);
  timeScale_ = Time::timeScale();
  Time::setTimeScale(0);
  frozen_ = true;
  veil->setActive(true);
  return true;
}

void LeaveQuestion::answer(bool home) {
  if (!isOpen()) return;
  Log::info(home ? "leave question: home" : "leave question: play on");
  sounds::click();
  veil->setActive(false);
  Time::setTimeScale(timeScale_);
  frozen_ = false;
  // Moved out first, so onHome_ is already empty if the callback asks again.
  auto onHome = std::move(onHome_);
  onHome_ = nullptr;
  if (home && onHome) onHome();
}
