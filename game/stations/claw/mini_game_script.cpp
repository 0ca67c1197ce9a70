/*
 * Runs the claw station from the welcome card to the next scene. The power button starts the belts
 * and frees the claw button; each press of that runs grab(), which looks once for a potato between
 * the open jaws and ends in a miss, a good potato let go or a rotten one thrown away. The claw
 * button is off during a grab, which keeps two grabs from starting together. countCatch() moves on
 * to windDown() when enough rotten potatoes are binned.
 */
#include "game/stations/claw/mini_game_script.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/audio/sound_manager.h"
#include "game/flow/list_front.h"
#include "game/flow/re_spawn_potatoes.h"

using namespace engine;

MiniGameScript::MiniGameScript()
    : LevelScript({.hidesBanner = false, .armsInterstitial = true, .pointerPlay = false, .stepBursts = false}) {}

void MiniGameScript::startLevel() {
  phase = Phase::Welcome;
  binned = 0;
  showFrontHint(true);
  // Both rest places are taken before anything moves. Later moves aim at them, so the claw does
  // not drift from grab to grab.
  clawUp_ = claw->position();
  areaHome_ = clawArea->localPosition();
  setUsable(buttonObject, false);
  setUsable(clawButton, false);
  if (UIButton* b = buttonObject->button()) b->onClick([this] { PowerButtonClick(); });
  if (UIButton* b = clawButton->button()) b->onClick([this] { clawButtonPressed(); });
  startSequence(welcome());
}

void MiniGameScript::setUsable(GameObject* b, bool on) {
  if (b && b->button()) b->button()->interactable = on;
}

void MiniGameScript::showFrontHint(bool on) {
  if (!indicators.empty()) indicators.front()->setActive(on);
}

Task MiniGameScript::welcome() {
  co_await wait(5.0);
  dialogueBox->setActive(false);
  phase = Phase::SwitchOn;
  setUsable(buttonObject, true);
}

Hint MiniGameScript::currentHint() const {
  if (usable(buttonObject)) return Hint::tap(buttonObject);
  // The claw's moment is a rotten potato under the jaws.
  if (!usable(clawButton)) return {};
  BoxCollider* area = clawArea->boxCollider();
  for (GameObject* p : potatoes)
    if (p->tag() == kRottenTag && p->boxCollider() &&
        std::abs(p->position().x - area->gameObject().position().x) < 0.8f)
      return Hint::tap(clawButton);
  return {};
}

void MiniGameScript::PowerButtonClick() {
  phase = Phase::Catching;
  showFrontHint(false);
  // The old hint is hidden before it leaves the list, or it would stay lit with nothing left to
  // switch it off. The next entry then serves the claw button.
  popFront(indicators);
  showFrontHint(true);
  setUsable(buttonObject, false);
  if (lightObject->sprite()) lightObject->sprite()->art = onSprite.path;
  setIdle(fan, true);
  setIdle(gear, true);
  setUsable(clawButton, true);
  for (GameObject* b : belts)
    if (b->collider()) b->collider()->conveyor = true;
  for (GameObject* w : wheels) setIdle(w, true);
  ConvyerSound->play();
  MachineSound->play();
}

Tween& MiniGameScript::turnJaws(float leftDegrees) {
  tweens().turnBy(*leftClaw, leftDegrees, kJawSeconds);
  return tweens().turnBy(*rightClaw, -leftDegrees, kJawSeconds);
}

void MiniGameScript::clawButtonPressed() {
  setUsable(clawButton, false);
  showFrontHint(false);
  sounds::effect(clawSound);
  startSequence(grab());
}

// The picture drops by 0.55 while the area's local position rises by 0.55, and the two cancel out.
// With `carry` the area keeps its raised offset and travels up with the claw until resetArea()
// takes the offset away.
void MiniGameScript::lowerClaw(bool down, bool carry) {
  const Vec3 by{0, kReachDown, 0};
  // After a good potato the button is back while the claw is still rising, so a quick press must
  // end that move before starting its own.
  tweens().kill(*claw);
  tweens().move(*claw, down ? clawUp_ - by : clawUp_, kJawSeconds);
  if (carry) return;
  tweens().kill(*clawArea);
  tweens().moveLocal(*clawArea, down ? areaHome_ + by : areaHome_, kJawSeconds);
}

void MiniGameScript::resetArea() {
  std::vector<std::pair<GameObject*, Vec3>> held;
  // World positions are noted before the area moves, because its children move with it and would
  // jump along by the offset being removed.
  for (size_t i = 0; i < clawArea->childCount(); ++i)
    held.push_back({clawArea->child(i), clawArea->child(i)->position()});
  clawArea->setLocalPosition(areaHome_);
  for (auto& [o, at] : held) o->setPosition(at);
}

// A miss gives the button back after about 2 s (jaws open, jaws close), a good potato after about
// 1 s, and a rotten one after about 7 s, as throwAway() adds six steps of one second.
Task MiniGameScript::grab() {
  lowerClaw(true);
  co_await openJaws();
  BoxCollider* area = clawArea->boxCollider();
  area->setEnabled(true);
  GameObject* caught = nullptr;
  for (GameObject* p : potatoes)
    if (p->boxCollider() && p->boxCollider()->bounds().intersects(area->bounds())) {
      // The first overlap in list order wins, not the potato nearest the middle.
      caught = p;
      break;
    }
  if (!caught) {
    // Nothing between the jaws (or no potato left at all): close and let the player retry.
    sounds::effect(clawSound);
    lowerClaw(false);
    co_await closeJaws();
    setUsable(clawButton, true);
    area->setEnabled(false);
    showFrontHint(true);
    co_return;
  }
  area->setEnabled(false);
  if (caught->tag() != kRottenTag) {
    // A good potato is let go at once: the button is back while the jaws close.
    lowerClaw(false);
    closeJaws();
    setUsable(clawButton, true);
    showFrontHint(true);
    co_return;
  }
  co_await throwAway(caught);
  countCatch();
}

Task MiniGameScript::throwAway(GameObject* potato) {
  // Out of both lists first, so that neither a later grab nor the recycler deals with a potato
  // that is on its way to the bin.
  potatoes.erase(std::find(potatoes.begin(), potatoes.end(), potato));
  if (ReSpawnPotatoes* r = recycler()) r->RemovePotato(potato);
  potato->setParent(clawArea);
  potato->setLocalPosition({0, 0, 0});
  if (potato->sprite()) potato->sprite()->order = 9;
  // Without its body and collider the potato simply follows the claw area it now hangs from.
  potato->removeBody();
  if (potato->boxCollider()) potato->boxCollider()->setEnabled(false);
  sounds::effect(clawSound);
  lowerClaw(false, true);
  co_await closeJaws();
  // Lifts 0.1 above the rest height, which the claw reached while the jaws closed. The matching
  // move further down takes off the same 0.1.
  co_await tweens().move(*claw, claw->position() + Vec3{0, kLift, 0}, kJawSeconds);
  sounds::effect(clawSound);
  co_await openJaws();
  if (potato->sprite()) potato->sprite()->order = 16;
  co_await tweens().move(*potato, dustbin->position(), kJawSeconds);
  sounds::effect(dustbinSound);
  sounds::effect(clawSound);
  co_await closeJaws();
  co_await tweens().move(*claw, claw->position() - Vec3{0, kLift, 0}, kJawSeconds);
  resetArea();
}

void MiniGameScript::countCatch() {
  setUsable(clawButton, true);
  ++binned;
  // Shows how many are still to be caught: with rottenPotatoCount at 3, the first catch shows 2
  // and the last shows 0.
  if (numtext->uiText()) numtext->uiText()->text = std::to_string(rottenPotatoCount - binned);
  if (binned != rottenPotatoCount) {
    showFrontHint(true);
    return;
  }
  setUsable(clawButton, false);
  // This phase also tells the autoplay player to stop pressing the claw button.
  phase = Phase::WindingDown;
  // The belts stop looping: what is left on them runs off the end.
  if (ReSpawnPotatoes* r = recycler()) r->gameObject().removeScript(r);
  startSequence(windDown());
}

ReSpawnPotatoes* MiniGameScript::recycler() const { return potatoLoop->script<ReSpawnPotatoes>(); }

Task MiniGameScript::windDown() {
  co_await wait(10.0);
  if (lightObject->sprite()) lightObject->sprite()->art = offSprite.path;
  setIdle(fan, false);
  setIdle(gear, false);
  ConvyerSound->stop();
  MachineSound->stop();
  for (GameObject* w : wheels) setIdle(w, false);
  for (GameObject* l : lines) l->removeBody();
  TaskComplete();
  startSequence(nextScene());
}
