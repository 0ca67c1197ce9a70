/*
 * Runs the peeling station as a chain of phases. The touch handlers act on the front of potatoes
 * and potatoStand, while glides and pauses run as tasks that set the next phase and clear stop
 * when the player may act again. Skin pieces are the potato's child objects, so its child count
 * tells when peeling is over. The lists must stay in step: a potato is popped at the basket, its
 * stand and the matching keepsUpright entry at the dustbin.
 */
#include "game/stations/peeling/peeling_potatoes_script.h"

#include <algorithm>

#include "game/audio/sound_manager.h"
#include "game/flow/list_front.h"
#include "game/flow/reach.h"
#include "game/stations/peeling/dustbin_script.h"

using namespace engine;

namespace {
// The peeler waits this far below a piece's position: for a piece at y 1.0 it stops at 0.2.
// tapStroke() uses the same distance to end beyond minY.
constexpr float kBelowPiece = 0.8f;
constexpr float kRestartSpeed = 3.0f;
constexpr int kCurrentPieceOrder = 13;
constexpr int kPeeledPieceOrder = 12;
constexpr float kPeelFlick = 0.4f;   // units per second sideways as a piece comes off
constexpr float kPeelSpin = 150.0f;  // degrees per second

// An object without a box collider overlaps nothing, so it never sets off a step.
bool overlap(const GameObject* a, const GameObject* b) {
  return a->boxCollider() && b->boxCollider() && a->boxCollider()->bounds().intersects(b->boxCollider()->bounds());
}
void setSortingOrder(GameObject* o, int order) {
  if (o && o->sprite()) o->sprite()->order = order;
}
}  // namespace

void PeelingPotatoesScript::startLevel() {
  stop = scraping = false;
  phase_ = Phase::Arriving;
  index = 0;
  // The rest place that peeled() glides back to, read before anything moves the peeler.
  prevPosition = peeler->position();
  keepsUpright.clear();
  // Noted before settle() freezes the stands, so that standInDustbin() can restore each one's own
  // setting. A stand without a body is noted as false.
  for (GameObject* s : potatoStand) keepsUpright.push_back(s->body() && s->body()->freezeRotation);
  sounds::loop(conveyerSound);
}

// Leaving Arriving at once matters: the overlap lasts, and the next update would otherwise start
// settle() again.
void PeelingPotatoesScript::updateLevel() {
  if (phase_ != Phase::Arriving || potatoStand.empty() || !overlap(triggerBox, potatoStand.front())) return;
  runConveyor(false, 0);
  phase_ = Phase::Settling;
  startSequence(settle());
}

void PeelingPotatoesScript::runConveyor(bool on, float speed) {
  for (GameObject* w : wheels) setIdle(w, on);
  if (belt->collider()) belt->collider()->conveyorSpeed = speed;
  if (on) sounds::loop(conveyerSound);
  else sounds::stopLoop();
}

Task PeelingPotatoesScript::settle() {
  co_await wait(1.0);
  for (GameObject* s : potatoStand)
    if (s->body()) s->body()->freezeAll(true);
  phase_ = Phase::PeelerOn;
  setIdle(peeler, true);
  stop = false;
}

// Each potato uses up three markers, dropped in peeled(), potatoInBasket() and standInDustbin(),
// so the list has to be refilled before the next stand.
void PeelingPotatoesScript::resetValues() { indicator = indicatorR; }

void PeelingPotatoesScript::dropFrontHint() { popFront(indicator); }

void PeelingPotatoesScript::pickUpItem(GameObject& item) {
  // During strokes the peeler stays in the scene, under the piece it works on.
  bool stroke = &item == peeler && phase_ == Phase::Strokes;
  pickUp(item, stroke ? nullptr : frontHint());
  if (stroke) setLayer(item, setup_.releaseLayer);
}

// The phases tested below exclude each other, so one press picks up at most one item.
void PeelingPotatoesScript::OnTouchBegin() {
  refreshLocation();
  if (stop) return;
  if (peeler && (phase_ == Phase::PeelerOn || phase_ == Phase::Strokes) && reaches(peeler, location.xy()))
    pickUpItem(*peeler);
  if (!potatoes.empty() && phase_ == Phase::Basket && reaches(potatoes.front(), location.xy()))
    pickUpItem(*potatoes.front());
  if (!potatoStand.empty() && phase_ == Phase::Dustbin && reaches(potatoStand.front(), location.xy()))
    pickUpItem(*potatoStand.front());
}

// Gives no points unless a stroke can start now and the tap meets the peeler or the potato. The
// path ends 0.8 below minY, so that OnTouchMoved() sees the clamped peeler at minY and completes
// the stroke.
std::vector<Vec2> PeelingPotatoesScript::tapStroke(Vec2 at) const {
  if (!strokes() || !peelerReady() || potatoes.empty()) return {};
  if (!reaches(peeler, at) && !reaches(potatoes.front(), at)) return {};
  Vec2 from = peeler->position().xy();
  return {from, {from.x, minY - kBelowPiece}};
}

Hint PeelingPotatoesScript::currentHint() const {
  if (stop) return {};
  // The offset is relative to the peeler: at y 2 with minY at -1 it is -3.
  if (phase_ == Phase::Strokes) return Hint::stroke(peeler, {0, minY - peeler->position().y});
  if (phase_ == Phase::PeelerOn && !potatoes.empty()) return Hint::drag(peeler, potatoes.front(), peelerCollider);
  if (phase_ == Phase::Basket && !potatoes.empty()) return Hint::drag(potatoes.front(), basket);
  if (phase_ == Phase::Dustbin && !potatoStand.empty()) return Hint::drag(potatoStand.front(), dustbin);
  return {};
}

// Moves the held item, then checks whether it has arrived. During strokes x is kept and y is
// clamped, so the peeler slides only up and down. The arrival branches return early because their
// handlers have let go of the item.
void PeelingPotatoesScript::OnTouchMoved() {
  if (!selectedItem) return;
  refreshLocation();
  GameObject* item = selectedItem;
  const bool strokes = phase_ == Phase::Strokes;
  if (strokes) item->setPosition({item->position().x, std::clamp(location.y, minY, maxY), 0});
  else item->setPosition(location);

  // A peeler held still falls silent; clearing scraping lets the sound start again with the next
  // movement.
  if (item->position() == lastPosition) {
    if (item == peeler) {
      scraping = false;
      sounds::stopLoop();
    }
  } else if (item == peeler && strokes) {
    // The stroke is complete on reaching minY, without waiting for the finger to lift.
    if (item->position().y <= minY) {
      completeStroke();
      return;
    }
    if (!scraping) {
      sounds::loop(peelingSound);
      scraping = true;
    }
  } else if (item == peeler) {
    if (!potatoes.empty() && overlap(potatoes.front(), peelerCollider)) {
      // Taking the peeler out of the player's hand keeps later moves from pulling against the
      // glide, and makes OnTouchEnded() return at once.
      selectedItem = nullptr;
      if (GameObject* h = frontHint()) h->setActive(false);
      startSequence(glideToPiece(0.5f));
      return;
    }
  } else if (!potatoes.empty() && item == potatoes.front()) {
    if (overlap(basket, item)) {
      potatoInBasket();
      return;
    }
  } else if (!potatoStand.empty() && item == potatoStand.front()) {
    if (overlap(dustbin, item)) {
      standInDustbin();
      return;
    }
  }
  lastPosition = item->position();
}

// Serves both the first landing on a potato and the move to its next piece. The potato must have a
// piece left. The phase is set after the tween, so the first stroke cannot begin while the peeler
// is still on its way.
Task PeelingPotatoesScript::glideToPiece(float seconds) {
  GameObject* piece = nextPiece();
  Vec3 at = piece->position();
  co_await tweens().move(*peeler, {at.x, at.y - kBelowPiece, 0}, seconds);
  setSortingOrder(piece, kCurrentPieceOrder);
  setLayer(*peeler, setup_.releaseLayer);
  phase_ = Phase::Strokes;
  setIdle(peeler, true);
  stop = false;
}

void PeelingPotatoesScript::completeStroke() {
  selectedItem = nullptr;
  sounds::stopLoop();
  GameObject* potato = potatoes.front();
  // Must be read before the piece is unparented, since afterwards the first child is another
  // piece.
  GameObject* piece = nextPiece();
  setSortingOrder(piece, kPeeledPieceOrder);
  // Off the potato it falls on its own, whatever later happens to the potato, curling
  // away from the side it came from as a peel does.
  float side = piece->position().x < potato->position().x ? -1.0f : 1.0f;
  // This also lowers the potato's child count, which the test further down uses to tell whether
  // another piece remains.
  piece->setParent(nullptr);
  Body& fall = piece->addBody();
  // A piece at x 1.0 on a potato at 1.3 has side -1: it moves at -0.4 and spins at +150.
  fall.setVelocity({side * kPeelFlick, 0});
  fall.setAngularVelocity(-side * kPeelSpin);
  DustbinScript::potatoPeeled = true;
  ++index;
  // No press takes the peeler while it glides, to the next piece or back to rest: the
  // station stays busy.
  if (potato->childCount() > 0) {
    startSequence(glideToPiece(0.5f));
    return;
  }
  index = 0;
  startSequence(peeled(potato));
}

Task PeelingPotatoesScript::peeled(GameObject* potato) {
  co_await tweens().move(*peeler, prevPosition, 1.0f);
  celebrateStep(potato->position());
  setIdle(peeler, false);
  setIdle(potato, true);
  if (!potatoStand.empty()) potatoStand.front()->removeBody();
  dropFrontHint();
  phase_ = Phase::Basket;
  stop = false;
}

void PeelingPotatoesScript::potatoInBasket() {
  GameObject* potato = potatoes.front();
  if (GameObject* h = frontHint()) h->setActive(false);
  potato->setActive(false);
  fillNext(potatoesInBasket);
  celebrateStep(basket->position());
  popFront(potatoes);
  if (!potatoStand.empty()) setIdle(potatoStand.front(), true);
  selectedItem = nullptr;
  // No task runs in between, so the stand can be picked up right away.
  phase_ = Phase::Dustbin;
  dropFrontHint();
  stop = false;
}

void PeelingPotatoesScript::standInDustbin() {
  GameObject* stand = potatoStand.front();
  if (GameObject* h = frontHint()) h->setActive(false);
  stand->setActive(false);
  popFront(potatoStand);
  // Popped together with the stand, so that index i below means the same stand in both lists.
  popFront(keepsUpright);
  sounds::effect(dustbinSound);
  selectedItem = nullptr;
  dropFrontHint();
  // Presses are ignored while the next stand rides in, until settle() clears this.
  stop = true;
  if (potatoStand.empty()) {
    phase_ = Phase::Done;
    startSequence(finish());
    return;
  }
  resetValues();
  // Lifting the freeze gives each stand back the constraints the scene gave it.
  for (size_t i = 0; i < potatoStand.size(); ++i)
    if (Body* b = potatoStand[i]->body()) {
      b->freezeAll(false);
      b->freezeRotation = keepsUpright[i];
    }
  runConveyor(true, kRestartSpeed);
  phase_ = Phase::Arriving;
}

// Handles a drag let go short of its goal; on arrival the selection is already cleared. The phase
// does not change, so the same step can be tried again.
void PeelingPotatoesScript::OnTouchEnded() {
  if (!selectedItem) return;
  if (phase_ == Phase::PeelerOn || phase_ == Phase::Strokes) setIdle(peeler, true);
  if (phase_ == Phase::Basket && !potatoes.empty()) setIdle(potatoes.front(), true);
  if (phase_ == Phase::Dustbin && !potatoStand.empty()) setIdle(potatoStand.front(), true);
  putBack(frontHint());
}

Task PeelingPotatoesScript::finish() {
  co_await wait(1.0);
  TaskComplete();
  startSequence(nextScene());
}
