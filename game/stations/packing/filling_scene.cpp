/*
 * Runs one packet at a time along the packing line: to the filler, on to the sealer, then by hand
 * into the box. updateLevel halts the belt when the packet touches the next stop, and touches
 * start the timed sequences, which move phase_ on when they finish. While stop is set, the levers
 * and the packet cannot be worked. The same packet object goes round again until packetsInBox runs
 * out, and then the scene ends.
 */
#include "game/stations/packing/filling_scene.h"

#include <string>

#include "game/audio/sound_manager.h"
#include "game/flow/list_front.h"
#include "game/menus/select_chips.h"
#include "game/stations/frying/fry_chips_and_add_flavour.h"

using namespace engine;

namespace {
// The head travels 1.8 - 1.3 = 0.5 units each way, in kHeadMove seconds.
const Vec3 kHeadDown{1.08f, 1.3f, 0};
const Vec3 kHeadUp{1.08f, 1.8f, 0};
constexpr float kBeltSpeed = 3.0f;
constexpr float kHeadMove = 1.0f;
// How far the ghost hand pushes the sealing lever down, and later pulls it back up.
constexpr float kLeverStroke = 0.9f;

}  // namespace

// One index serves packets, levers and art. A choice below 0 or past the last packet gives 0, so
// with three packets both -1 and 3 select the first.
size_t FillingScene::style() const {
  int c = SelectChips::choice;
  return c >= 0 && size_t(c) < packets.size() ? size_t(c) : 0;
}

void FillingScene::startLevel() {
  phase_ = Phase::ToFiller;
  const size_t s = style();
  Log::debug(std::to_string(SelectChips::choice) + " Hello");
  packetsStartingPosition.clear();
  // Kept before anything moves, so deliver can put the packet back at the start of the line.
  for (GameObject* p : packets) packetsStartingPosition.push_back(p->position());
  // Only the chosen style's packet and lever are on the line; the child sees one packet.
  for (size_t i = 0; i < packets.size(); ++i) packets[i]->setActive(i == s);
  for (size_t i = 0; i < lever.size(); ++i) lever[i]->setActive(i == s);

  sounds::loop(conveyerSound);
  stop = true;
  for (GameObject* w : wheels) setIdle(w, true);
  for (GameObject* picture : packetsInBox)
    if (picture->sprite() && s < packetCloseSprite.size()) picture->sprite()->art = packetCloseSprite[s].path;

  Body& body = packet()->body() ? *packet()->body() : packet()->addBody();
  body.freezeY = true;
  body.freezeRotation = true;

  // Stops in riding order: the filler for this style, then the sealer. updateLevel pops from this
  // working list, and collidersR refills it for the next packet.
  colliders = {stopperCollider[s], sealCollider};
  collidersR = colliders;

  const std::vector<ParticleEmitter*>* fills[] = {&potatoSticksPS, &tortillaChipsPS, &potatoChipsPS};
  // Style picks the row and flavour the emitter: style 1 with flavour 2 gives tortillaChipsPS[2].
  // An out-of-range flavour takes the first, and an empty row leaves null, which the pouring code
  // checks for.
  const std::vector<ParticleEmitter*>& fill = *fills[s < 3 ? s : 0];
  int f = FryChipsAndAddFlavour::flavourChoice;
  selectedPS = f >= 0 && size_t(f) < fill.size() ? fill[size_t(f)] : (fill.empty() ? nullptr : fill.front());
}

// Until the packet stands at the sealer, the next stopping place ahead is watched.
void FillingScene::updateLevel() {
  if (phase_ >= Phase::AtSealer || colliders.empty()) return;
  GameObject* p = packet();
  if (!p->boxCollider() || !colliders.front()->collider()) return;
  if (!p->boxCollider()->bounds().intersects(colliders.front()->collider()->bounds())) return;
  if (phase_ == Phase::ToFiller) {
    popFront(colliders);
    stopConveyor();
    leverIndicator[style()]->setActive(true);
    stop = false;
    phase_ = Phase::AtFiller;
  } else {
    popFront(colliders);
    // Refilled already here, so the filler's stop is in front again when restart sends the packet
    // round; the phase test above keeps it unwatched until then.
    resetColliders();
    stopConveyor();
    sealingIndicator->setActive(true);
    phase_ = Phase::AtSealer;
    stop = false;
  }
}

bool FillingScene::hit(GameObject* o) const { return o && pickAt({o}) == o; }

void FillingScene::OnTouchBegin() {
  refreshLocation();
  // Standing at the sealer, the packet waits for the lever's both moves.
  if (phase_ >= Phase::AtSealer && phase_ != Phase::ToBox && hit(packet())) return answerNotYet(*packet());
  // Comes after the packet's own reply, so a tap on the packet is answered even while the head
  // rises or steams.
  if (stop) return;
  if (phase_ == Phase::AtFiller && hit(lever[style()])) pullFillingLever();
  if ((phase_ == Phase::AtSealer || phase_ == Phase::Sealed) && hit(sealingMachineLever)) pullSealing();
  if (phase_ == Phase::ToBox) pickUpFrom({packet()}, boxIndicator);
}

Hint FillingScene::currentHint() const {
  if (stop) return {};
  // Two moves at the sealer: down to seal, then up to let the packet go.
  switch (phase_) {
    case Phase::AtFiller: return Hint::tap(lever[style()]);
    // The stroke is what the hint shows; OnTouchBegin pulls the lever on the press itself.
    case Phase::AtSealer: return Hint::stroke(sealingMachineLever, {0, -kLeverStroke});
    case Phase::Sealed: return Hint::stroke(sealingMachineLever, {0, kLeverStroke});
    case Phase::ToBox: return Hint::drag(packet(), Box);
    default: return {};
  }
}

void FillingScene::pullFillingLever() {
  phase_ = Phase::Filling;
  sounds::effect(leverSound);
  leverIndicator[style()]->setActive(false);
  if (Sprite* s = lever[style()]->sprite()) s->flipY = true;
  if (selectedPS) selectedPS->play();
  // Stays set through the pour and the ride; updateLevel clears it when the packet reaches the
  // sealer.
  stop = true;
  startSequence(fillPacket());
}

void FillingScene::pullSealing() {
  // Read before phase_ is overwritten, since the one lever lowers the head from AtSealer and
  // raises it from Sealed.
  const bool lower = phase_ == Phase::AtSealer;
  phase_ = lower ? Phase::Sealing : Phase::Lifting;
  sounds::effect(leverSound);
  if (Sprite* s = sealingMachineLever->sprite()) s->flipY = lower;
  sounds::loop(machineLowerSound);
  sealingIndicator->setActive(false);
  if (lower) {
    // stop is not set until the head is down; meanwhile the Sealing phase itself refuses a second
    // pull.
    startSequence(headDown());
  } else {
    stop = true;
    startSequence(headUp());
  }
}

Task FillingScene::headDown() {
  co_await tweens().move(*sealingMachine, kHeadDown, kHeadMove);
  sounds::stopLoop();
  if (steamPS) steamPS->play();
  sounds::loop(steamSound);
  if (Sprite* s = packet()->sprite(); s && style() < packetCloseSprite.size()) s->art = packetCloseSprite[style()].path;
  stop = true;
  co_await steamSeal();
}

Task FillingScene::steamSeal() {
  co_await wait(1.5);
  if (steamPS) steamPS->stop();
  sounds::stopLoop();
  celebrateStep(packet()->position());
  co_await wait(1.0);
  sealingIndicator->setActive(true);
  phase_ = Phase::Sealed;
  stop = false;
}

Task FillingScene::headUp() {
  co_await tweens().move(*sealingMachine, kHeadUp, kHeadMove);
  sounds::stopLoop();
  phase_ = Phase::ToBox;
  setIdle(packet(), true);
  stop = false;
}

void FillingScene::OnTouchMoved() {
  if (GameObject* p = dragOnto(*Box, boxIndicator)) deliver(*p);
}

void FillingScene::OnTouchEnded() { letGo(boxIndicator); }

void FillingScene::deliver(GameObject& p) {
  p.setActive(false);
  fillNext(packetsInBox);
  celebrateStep(Box->position());
  // Pictures left in packetsInBox mean more to pack: the packet gets its open look back, returns
  // to the start while hidden, and rides again.
  if (!packetsInBox.empty()) {
    Log::debug("Here I am");
    if (p.sprite() && style() < packetOpenSprite.size()) p.sprite()->art = packetOpenSprite[style()].path;
    p.setPosition(packetsStartingPosition[style()]);
    setLayer(p, SortingLayer::DefaultLayer);
    p.setActive(true);
    restart();
  } else {
    Log::debug("Here I am 2");
    phase_ = Phase::Done;
    TaskComplete();
    startSequence(nextScene());
  }
}

void FillingScene::restart() {
  runConveyor();
  phase_ = Phase::ToFiller;
}

void FillingScene::resetColliders() { colliders = collidersR; }

void FillingScene::runConveyor() {
  sounds::loop(conveyerSound);
  for (GameObject* w : wheels) setIdle(w, true);
  if (conveyer && conveyer->collider()) conveyer->collider()->conveyorSpeed = kBeltSpeed;
}

void FillingScene::stopConveyor() {
  sounds::stopLoop();
  for (GameObject* w : wheels) setIdle(w, false);
  if (conveyer && conveyer->collider()) conveyer->collider()->conveyorSpeed = 0;
  // A belt stops with its load on it: the packet halts under the machine, not past it.
  if (Body* b = packet()->body()) b->setVelocity({0, 0});
}

// The belt moves on 5.5 seconds after the pull: 3.5 of pouring, 1 before the celebration and 1
// after it.
Task FillingScene::fillPacket() {
  co_await wait(3.5);
  if (selectedPS) selectedPS->stop();
  if (Sprite* s = lever[style()]->sprite()) s->flipY = false;
  sounds::effect(leverSound);
  co_await wait(1.0);
  celebrateStep(packet()->position());
  co_await wait(1.0);
  phase_ = Phase::ToSealer;
  runConveyor();
}
