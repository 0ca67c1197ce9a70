/*
 * Runs the washing station through its phases: one valve fills the tank, the next washes the
 * potatoes, the player carries them to the dryer, the last valve lets in steam, and the lever
 * starts the belt that brings them out. Presses are matched against the phase, and longer steps
 * run as tasks that set the next phase and clear stop when the player may act. The frame update
 * takes over when the tank is full, brings back strayed potatoes and sends the dried ones out one
 * after another.
 */
#include "game/stations/washing/cleaning_script.h"
#include "game/flow/reach.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "game/audio/sound_manager.h"
#include "game/flow/animation_script.h"
#include "game/flow/list_front.h"

using namespace engine;

CleaningScript::CleaningScript()
    : LevelScript({.hidesBanner = true,
                   .armsInterstitial = true,
                   .pickUpLayer = SortingLayer::Default,
                   .releaseLayer = SortingLayer::DefaultLayer}) {}

void CleaningScript::startLevel() {
  // The callback captures nothing, so full has to be static; it only raises the flag, and
  // updateLevel() does the work.
  AnimationScript::onWaterFilled = [] { full = true; };
  showFrontHint();
  stop = false;
  phase = Phase::ShowerValve;
  riding = nullptr;
  homes_.clear();
  // Taken before the potatoes can fall. bringBackStrays() returns them to these places, and
  // tankInside() finds the tank as the first one's parent.
  for (GameObject* p : potatos) homes_.push_back({p, p->position()});
}

void CleaningScript::updateLevel() {
  if (full) {
    // Cleared first, so the handover happens once. A potato that had no body gets one only now, so
    // physics does not move it while the tank fills.
    full = false;
    for (GameObject* p : potatos)
      if (!p->body()) p->addBody();
    sounds::stopLoop();
    showerPS->stop();
    popFront(valve);
    showFrontHint();
    phase = Phase::TankValve;
    stop = false;
  }
  if (phase == Phase::Carrying) bringBackStrays();
  if (phase != Phase::DryingLine) return;
  // The next potato leaves only after testTrigger() has cleared riding, so one at a time is on its
  // way to the trigger.
  if (!riding) sendOut();
  testTrigger();
}

void CleaningScript::showFrontHint() {
  if (!indicator.empty()) indicator.front()->setActive(true);
}
void CleaningScript::hideFrontHint() {
  if (!indicator.empty()) indicator.front()->setActive(false);
}
void CleaningScript::removeFrontHint() {
  hideFrontHint();
  popFront(indicator);
}

void CleaningScript::setPotatoesIdle(bool on) {
  for (GameObject* p : potatos) setIdle(p, on);
}

// ---- pointer --------------------------------------------------------------------------

void CleaningScript::OnTouchBegin() {
  refreshLocation();
  // Comes before the stop test, so an early press on the lever is answered even while the station
  // is busy. The comparison relies on the phases being declared in play order.
  if (phase < Phase::Lever && reaches(lever, location.xy())) return answerNotYet(*lever);
  if (stop) return;
  // Each of these calls tests its own phase, so at most one of them answers the press.
  tapValve();
  pickPotato();
  tapLever();
}

Hint CleaningScript::currentHint() const {
  if (stop) return {};
  if (valveWaits() && !valve.empty()) return Hint::tap(valve.front());
  if (phase == Phase::Carrying && !potatos.empty()) {
    // Up over the tank's walls first, then across to the dryer.
    Hint h = Hint::drag(potatos.front(), dryerObject);
    // The lift goes 0.5 above the highest wall: tops at 1.0 and 1.4 give 1.9. Without wall
    // colliders the hint keeps what Hint::drag gave it.
    for (GameObject* w : walls)
      if (w->collider()) h.liftTo = std::max(h.liftTo.value_or(-1e9f), w->collider()->bounds().max.y + 0.5f);
    return h;
  }
  if (phase == Phase::Lever) return Hint::tap(lever);
  return {};
}

bool CleaningScript::valveWaits() const {
  return phase == Phase::ShowerValve || phase == Phase::TankValve || phase == Phase::SteamValve;
}

void CleaningScript::tapValve() {
  if (valve.empty() || !valveWaits()) return;
  GameObject* v = valve.front();
  BoxCollider* box = v->boxCollider();
  if (!box || !reaches(v, location.xy())) return;
  sounds::click();
  // The disabled collider and the raised stop both keep the valve from being turned again while
  // its task runs.
  box->setEnabled(false);
  hideFrontHint();
  stop = true;
  sounds::effect(valveSound);
  startSequence(turned(v));
}

// The valves are turned in their list's order, so the phase tells which one it was.
Task CleaningScript::turned(GameObject* v) {
  // This is a plain function that hands on a task, not a coroutine, so the phase is read at the
  // tap, before fillTank() or wash() changes it.
  if (phase == Phase::ShowerValve) return fillTank(v);
  if (phase == Phase::TankValve) return wash(v);
  return openSteam(v);
}

// The filling animation's end (see full) hands the tank over.
Task CleaningScript::fillTank(GameObject* v) {
  // This task leaves stop set; updateLevel() clears it once the animation reports the tank full.
  phase = Phase::Filling;
  co_await tweens().turnBy(*v, 360, 1);
  showerPS->play();
  removeFrontHint();
  sounds::loop(pouringSound);
  co_await wait(0.5);
  if (Animator* a = water->animator()) a->enabled = true;
}

Task CleaningScript::openSteam(GameObject* v) {
  co_await tweens().turnBy(*v, -90, 1);
  removeFrontHint();
  showFrontHint();
  steamPS->play();
  steamSound->play();
  // The fades are not awaited: the lever may be pulled while things are still drying, and warmUp()
  // waits for the rest.
  for (GameObject* w : wetObject) tweens().fade(*w, 0, kDrySeconds);
  phase = Phase::Lever;
  stop = false;
}

void CleaningScript::pickPotato() {
  if (potatos.empty() || phase != Phase::Carrying) return;
  GameObject* p = pickAt(potatos);
  if (!p) return;
  pickUp(*p, front(indicator));
  setPotatoesIdle(false);
}

void CleaningScript::tapLever() {
  if (phase != Phase::Lever || !reaches(lever, location.xy())) return;
  // Changed at once, so a second press no longer passes the test above.
  phase = Phase::WarmingUp;
  removeFrontHint();
  if (Sprite* s = lever->sprite()) s->flipY = !s->flipY;
  machineSound->play();
  startSequence(warmUp());
}

// Only colliders of objects listed in walls count; a potato or anything else within the radius is
// ignored.
bool CleaningScript::nearWall(Vec3 at) const {
  for (Collider* c : overlapCircle(at.xy(), kWallRadius))
    if (std::find(walls.begin(), walls.end(), &c->gameObject()) != walls.end()) return true;
  return false;
}

void CleaningScript::OnTouchMoved() {
  if (!selectedItem) return;
  refreshLocation();
  GameObject* p = selectedItem;
  if (nearWall(p->position())) return;
  // Through the body, so the tank walls stop it; out of reach it waits where it is.
  if (Body* b = p->body()) {
    Vec2 to = steer(p->position().xy(), location.xy());
    bool inReach = (to - p->position().xy()).length() <= kReach;
    b->moveTowards(inReach ? to : p->position().xy());
  }
  bool held = std::find(potatos.begin(), potatos.end(), p) != potatos.end();
  // The dryer takes a potato only if it has moved since the last event and is still listed, which
  // also means dropInDryer() is sure to find it.
  if (!(p->position() == lastPosition) && held && touches(*dryerObject)) {
    dropInDryer();
    return;
  }
  lastPosition = p->position();
}

// Works out the free space in the tank from the walls' colliders. A wall wider than it is tall is
// a floor and gives its top edge; any other is left or right of the tank's middle and gives its
// inner edge. Walls spanning -3.2 to -3.0 and 3.0 to 3.2 leave -3.0 to 3.0. A side without a wall
// stays practically unbounded, and with no tank the callers see empty bounds.
Bounds CleaningScript::tankInside() const {
  Bounds inside;
  GameObject* tank = homes_.empty() ? nullptr : homes_.front().potato->parent();
  if (!tank) return inside;
  float left = -1e9f, right = 1e9f, floor = -1e9f, top = -1e9f;
  const float mid = tank->position().x;
  for (GameObject* c : walls) {
    if (!c->collider()) continue;
    Bounds w = c->collider()->bounds();
    Vec2 size = w.max - w.min;
    if (size.x > size.y) floor = std::max(floor, w.max.y);
    else if (w.center().x < mid) left = std::max(left, w.max.x);
    else right = std::min(right, w.min.x);
    top = std::max(top, w.max.y);
  }
  inside.add({left, floor});
  inside.add({right, top});
  return inside;
}

// Turns the finger's place into a target that does not press the potato into a wall.
Vec2 CleaningScript::steer(Vec2 from, Vec2 pointer) const {
  Bounds in = tankInside();
  if (in.empty) return pointer;
  const float half =
      selectedItem && selectedItem->boxCollider()
          ? (selectedItem->boxCollider()->bounds().max.x - selectedItem->boxCollider()->bounds().min.x) / 2
          : 0.0f;
  auto step = [&](Vec2 to) {
    Vec2 d = to - from;
    // Cut to 0.9 of the reach, so that OnTouchMoved() accepts the step: with a reach of 2, a
    // pointer 5 away gives a step of 1.8.
    float most = kReach * 0.9f;
    return d.length() > most ? from + d * (most / d.length()) : to;
  };
  // Lifted out of the tank it follows the finger, never left behind.
  bool inTank = from.y - half < in.max.y && from.x > in.min.x && from.x < in.max.x;
  if (!inTank) return step(pointer);
  // Keeps half the potato's width plus 0.02 from each wall: an inside of -3 to 3 and a half of 0.5
  // give -2.48 to 2.48. The clamp below needs lo no greater than hi, so the tank must be wider
  // than the potato.
  const float lo = in.min.x + half + 0.02f, hi = in.max.x - half - 0.02f;
  // Returned without shortening, so a pointer beyond the reach makes the potato wait in
  // OnTouchMoved().
  if (pointer.x >= lo && pointer.x <= hi) return pointer;
  // Towards a wall it keeps clear of it; led up past a wall it rises along it to go over.
  Vec2 to{std::clamp(pointer.x, lo, hi), pointer.y};
  bool past = pointer.x < in.min.x || pointer.x > in.max.x;
  // With the rim at 1.0 and a half of 0.5 the target is at least 1.6, high enough to pass over the
  // wall.
  if (past && pointer.y > from.y) to.y = std::max(pointer.y, in.max.y + half + 0.1f);
  return step(to);
}

void CleaningScript::bringBackStrays() {
  const Bounds in = tankInside();
  const Vec2 viewHalf{mainCamera().halfWidth(), mainCamera().halfHeight};
  const Vec2 c = mainCamera().center;
  for (Home& h : homes_) {
    GameObject* p = h.potato;
    // The held potato is the player's to move, and those already in the dryer are hidden.
    if (p == selectedItem || !p->activeInTree() || !p->body()) continue;
    Vec2 at = p->position().xy();
    bool inView = std::abs(at.x - c.x) <= viewHalf.x && std::abs(at.y - c.y) <= viewHalf.y;
    bool inTank = !in.empty && at.x > in.min.x && at.x < in.max.x && at.y > in.min.y;
    bool resting = p->body()->velocity().length() < 0.05f;
    // One frame at 0.05 or faster starts the count again. Above the rim a potato in view needs
    // more than half a second at rest to count as stray, so one still falling back is left alone.
    h.stillFor = resting ? h.stillFor + Time::deltaTime() : 0;
    // Beside the tank below its rim, or resting anywhere else than in it.
    bool stray = !inView || (!inTank && (at.y < in.max.y || h.stillFor > 0.5f));
    if (!stray) continue;
    p->setPosition(h.at);
    // Otherwise it would carry the speed of its fall into the tank.
    p->body()->setVelocity({0, 0});
    h.stillFor = 0;
  }
}

void CleaningScript::dropInDryer() {
  GameObject* p = selectedItem;
  celebrateStep(dryerObject->position());
  hideFrontHint();
  p->setActive(false);
  potatos.erase(std::find(potatos.begin(), potatos.end(), p));
  selectedItem = nullptr;
  if (!potatoesInDryer.empty()) {
    potatoesInDryer.front()->setActive(true);
    popFront(potatoesInDryer);
  }
  // The places left in the dryer, not the potatoes left to carry, decide when this step ends.
  // ResetValues() then refills the list, which from here on serves sendOut() as the queue for the
  // belt.
  if (potatoesInDryer.empty()) {
    phase = Phase::SteamValve;
    removeFrontHint();
    showFrontHint();
    ResetValues();
  }
  stop = false;
}

void CleaningScript::OnTouchEnded() {
  if (!selectedItem) return;
  // Let go short of the dryer, the potato drops back by itself; it still answers.
  if (distance(selectedItem->position(), previousPosition) > kReach) sayTryAgain();
  hideFrontHint();
  if (phase == Phase::Carrying) setPotatoesIdle(true);
  setLayer(*selectedItem, setup_.releaseLayer);
  sounds::stopLoop();
  selectedItem = nullptr;
  stop = false;
}

// ---- the machine ----------------------------------------------------------------------

Task CleaningScript::wash(GameObject* v) {
  phase = Phase::Washing;
  co_await tweens().turnBy(*v, 360, 1);
  bubblePS->play();
  if (Animator* a = border->animator()) a->enabled = true;
  // The patches of dirt fade all together; without any the washing still takes its time.
  Tween* washed = nullptr;
  // Ends up holding the last fade; all take equally long, so waiting for that one covers them all.
  for (Sprite* d : dirt) washed = &tweens().fade(d->gameObject(), 0, kWashSeconds);
  if (!washed) washed = &tweens().delayedCall(&gameObject(), kWashSeconds, {});
  co_await *washed;
  bubblePS->stop();
  if (Animator* a = border->animator()) a->enabled = false;
  border->setActive(false);
  celebrateStep(water->position());
  popFront(valve);
  removeFrontHint();
  setPotatoesIdle(true);
  phase = Phase::Carrying;
  stop = false;
}

void CleaningScript::ResetValues() {
  potatoesInDryer.clear();
  potatoesInDryer.insert(potatoesInDryer.end(), potatoesInDryerR.begin(), potatoesInDryerR.end());
}

Task CleaningScript::warmUp() {
  co_await wait(1.0);
  co_await tweens().turnBy(*needle, -280, 1);
  // Wet potatoes never go down the belt.
  if (!dried()) co_await until([this] { return dried(); });
  conveyerSound->play();
  for (GameObject* w : wheel) setIdle(w, true);
  // The colliders are switched on before the phase changes, because DryingLine lets updateLevel()
  // put the first potato out.
  for (GameObject* l : lines)
    if (l->boxCollider()) l->boxCollider()->setEnabled(true);
  if (belt->boxCollider()) belt->boxCollider()->setEnabled(true);
  phase = Phase::DryingLine;
}

// An object without a sprite counts as dry, and so does an empty list, so neither can hold up the
// belt.
bool CleaningScript::dried() const {
  return std::all_of(wetObject.begin(), wetObject.end(),
                     [](GameObject* w) { return w->sprite() == nullptr || w->sprite()->tint.a <= 0; });
}

void CleaningScript::sendOut() {
  if (potatoesInDryer.empty()) return;
  GameObject* p = potatoesInDryer.front();
  p->setPosition(kSendOut);
  if (p->sprite()) p->sprite()->order = 4;
  if (GameObject* c = p->child(0); c && c->sprite()) c->sprite()->order = 5;
  if (!p->body()) p->addBody();
  riding = p;
}

void CleaningScript::testTrigger() {
  GameObject* p = riding;
  if (!p) return;
  Collider* c = p->polygonCollider() ? static_cast<Collider*>(p->polygonCollider()) : p->collider();
  if (!c || !triggerBox->boxCollider() || !c->bounds().intersects(triggerBox->boxCollider()->bounds())) return;
  // The riding potato is the front entry that sendOut() took, so this pops that same one. If
  // others remain, the next update sends one out; after the last, Done ends these checks.
  popFront(potatoesInDryer);
  riding = nullptr;
  if (!potatoesInDryer.empty()) return;
  phase = Phase::Done;
  startSequence(shutDown());
}

Task CleaningScript::shutDown() {
  co_await wait(1.0);
  machineSound->stop();
  steamSound->stop();
  conveyerSound->stop();
  steamPS->stop();
  for (GameObject* w : wheel) setIdle(w, false);
  for (GameObject* l : lines) l->removeBody();
  co_await wait(1.0);
  TaskComplete();
  startSequence(nextScene());
}
