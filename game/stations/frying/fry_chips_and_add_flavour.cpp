#include "game/stations/frying/fry_chips_and_add_flavour.h"

#include <algorithm>
#include <string>

#include "game/audio/sound_manager.h"
#include "game/flow/list_front.h"
#include "game/flow/reach.h"
#include "game/menus/select_chips.h"

using namespace engine;

namespace {
// Where the spoon waits between its steps, where it dips into the oil, and where it goes
// when the oil is empty (out of sight).
constexpr Vec3 kSpoonRest{-0.6f, -0.22f, 0};
constexpr Vec3 kSpoonInOil{-0.8f, -0.66f, 0};
constexpr Vec3 kSpoonGone{-6.0f, -0.22f, 0};
constexpr float kBeltSpeed = 2.0f;

// A fried chip keeps trembling in the hot oil until it is lifted out.
void shiver(GameObject& chip) { tweens().move(chip, chip.position() + Vec3{0.05f, 0, 0}, 0.5f).loops(-1); }

void enableBoxColliders(const std::vector<GameObject*>& items, bool on) {
  for (GameObject* o : items)
    if (o->boxCollider()) o->boxCollider()->setEnabled(on);
}
}  // namespace

void FryChipsAndAddFlavour::startLevel() {
  busy = true;
  spoonReady = false;
  index = 0;
  playOnce = scoopPotatoes = putInConveyer = doOnce1 = false;
  putflavour = flavourPut = pressButton = false;
  if (UIButton* b = powerButton->button()) b->onClick([this] { PowerButtonPressed(); });
  for (size_t i = 0; i < flavourButtons.size(); ++i)
    if (UIButton* b = flavourButtons[i]->button()) b->onClick([this, i] { FlavourButtonPressed(int(i)); });
}

void FryChipsAndAddFlavour::updateLevel() {
  if (putflavour && chipsAtStop()) {
    atFlavourStop();
  } else if (pressButton) {
    Log::debug("Button Pressed");
    if (chipsAtStop()) atEndOfBelt();
  }
  if (!doOnce1 && !isRateUsActive) oneTimeStart();
}

void FryChipsAndAddFlavour::oneTimeStart() {
  doOnce1 = true;
  const int style = std::clamp(SelectChips::choice, 0, 2);
  for (GameObject* f : flavourOnChips) f->sprite()->setArt(flavours[size_t(style)].path);
  const ArtRef* raw[] = {&potatoSticksSprite, &tortillaChipsSprite, &potatoChipsSprite};
  const ArtRef* fried[] = {&cookedPotatoSticksSprite, &cookedTortillaChipsSprite, &cookedPotatoChipsSprite};
  ParticleEmitter* pour[] = {potatoSticksPS, tortillaChipsPS, potatoChipsPS};
  activePS = pour[style];
  activePS->play();
  for (size_t i = 0; i < chips.size(); ++i) {
    chips[i]->sprite()->setArt(raw[style]->path);
    cookedChips[i]->sprite()->setArt(fried[style]->path);
    cookedChipsOnBelt[i]->sprite()->setArt(fried[style]->path);
  }
  startSequence(fillChips());
}

Task FryChipsAndAddFlavour::fillChips() {
  while (index < chips.size()) {
    if (!playOnce) {
      co_await wait(1.0);
      bubblePS->play();
      frySound->play();
      steamPS->play();
      playOnce = true;
    } else {
      co_await wait(0.2);
    }
    chips[index]->setActive(true);
    shiver(*chips[index]);
    shiver(*cookedChips[index]);
    ++index;
  }
  activePS->stop();
  co_await wait(1.0);
  co_await cook();
}

Task FryChipsAndAddFlavour::cook() {
  co_await wait(12.0);
  // Each raw chip fades out as its fried twin fades in; they all turn golden together.
  Tween* golden = nullptr;
  for (size_t i = 0; i < chips.size(); ++i) {
    tweens().fade(*chips[i], 0, 5.0f);
    golden = &tweens().fade(*cookedChips[i], 1, 5.0f);
  }
  if (!golden) co_return;
  co_await *golden;
  steamPS->stop();
  frySound->stop();
  bubblePS->stop();
  celebrateStep(oil->position());
  spoonReady = true;
  co_await tweens().move(*spoon, kSpoonRest, 1.0f);
  // The spoon can be picked up now.
  setIdle(spoon, true);
  busy = false;
}

void FryChipsAndAddFlavour::OnTouchBegin() {
  refreshLocation();
  if (!reaches(spoon, location.xy())) return;
  if (!spoonReady) return answerNotYet(*spoon);
  if (busy) return;
  pickUp(*spoon, front(indicator));
  // While scooping the spoon stays down in the oil, under the chips.
  if (scoopPotatoes) setLayer(*spoon, SortingLayer::Default);
}

std::vector<Vec2> FryChipsAndAddFlavour::tapStroke(Vec2 at) const {
  if (!scoopPotatoes || busy || !spoon) return {};
  if (!reaches(spoon, at) && !reaches(oil, at)) return {};
  Vec2 from = spoon->position().xy();
  return {from, {minX, from.y}, {maxX, from.y}};
}

Hint FryChipsAndAddFlavour::currentHint() const {
  if (usable(powerButton)) return Hint::tap(powerButton);
  for (GameObject* b : flavourButtons)
    if (usable(b)) return Hint::tap(b);
  if (!spoonReady) return Hint::wait(spoon);
  if (busy) return {};
  if (scoopPotatoes && !cookedChips.empty()) return Hint::drag(spoon, cookedChips.front(), spoonCollider);
  if (putInConveyer && !indicator.empty()) return Hint::drag(spoon, indicator.front(), spoonCollider);
  if (!scoopPotatoes && !putInConveyer) return Hint::drag(spoon, oil, spoonCollider);
  return {};
}

void FryChipsAndAddFlavour::OnTouchMoved() {
  if (!selectedItem) return;
  refreshLocation();
  if (scoopPotatoes) spoon->setPosition({std::clamp(location.x, minX, maxX), spoon->position().y, 0});
  else spoon->setPosition(location);
  if (selectedItem->name() != "spoon" || spoon->position() == lastPosition) {
    lastPosition = spoon->position();
    return;
  }
  if (scoopPotatoes) scoop();
  else if (putInConveyer) carryToConveyor();
  else intoTheOil();
}

void FryChipsAndAddFlavour::OnTouchEnded() {
  if (!selectedItem) return;
  setIdle(spoon, true);
  putBack(front(indicator));
}

// ---- a spoonful: into the oil, scoop, onto the belt, back -------------------------------
// Each move starts when the child brings the spoon to its hint and runs to its end by itself;
// the spoon stays out of reach (busy) until the move is over.

void FryChipsAndAddFlavour::intoTheOil() {
  if (!oil->boxCollider()->bounds().intersects(spoonCollider->boxCollider()->bounds())) return;
  selectedItem = nullptr;
  indicator.front()->setActive(false);
  popFront(indicator);
  startSequence(dipIntoOil());
}

Task FryChipsAndAddFlavour::dipIntoOil() {
  co_await tweens().move(*spoon, kSpoonInOil, 1.0f);
  co_await tweens().turnBy(*spoon, 60, 0.5f);
  setLayer(*spoon, SortingLayer::DefaultLayer);
  setIdle(spoon, true);
  scoopPotatoes = true;
  enableBoxColliders(cookedChips, true);
  busy = false;
}

void FryChipsAndAddFlavour::scoop() {
  const Bounds scoopBox = spoonCollider->boxCollider()->bounds();
  auto hit = std::find_if(cookedChips.begin(), cookedChips.end(), [&](GameObject* c) {
    return c->boxCollider() && c->boxCollider()->bounds().intersects(scoopBox);
  });
  if (hit == cookedChips.end()) return;
  GameObject* chip = *hit;
  chip->setParent(points.front());
  chip->setLocalPosition({0, 0, 0});
  popFront(points);
  tweens().pause(*chip);
  cookedChips.erase(hit);
  sounds::effect(scoopSound);
  if (!points.empty()) return;

  enableBoxColliders(cookedChips, false);
  indicator.front()->setActive(false);
  popFront(indicator);
  selectedItem = nullptr;
  startSequence(liftSpoonful());
}

Task FryChipsAndAddFlavour::liftSpoonful() {
  co_await tweens().turnBy(*spoon, -60, 0.5f);
  co_await tweens().move(*spoon, kSpoonRest, 1.0f);
  ResetPoints();
  scoopPotatoes = false;
  putInConveyer = true;
  setIdle(spoon, true);
  busy = false;
}

void FryChipsAndAddFlavour::carryToConveyor() {
  GameObject* target = indicator.front();
  if (!target->boxCollider() || !target->boxCollider()->bounds().intersects(spoonCollider->boxCollider()->bounds()))
    return;
  selectedItem = nullptr;
  setIdle(spoon, false);
  target->setActive(false);
  Vec3 over = target->position() + Vec3{-1.0f, 0.1f, 0};
  startSequence(pourOntoBelt({over.x, over.y, 0}));
}

Task FryChipsAndAddFlavour::pourOntoBelt(Vec3 over) {
  co_await tweens().move(*spoon, over, 1.0f);
  popFront(indicator);
  co_await tweens().turnBy(*spoon, -120, 0.5f);
  potatoPS[size_t(std::clamp(SelectChips::choice, 0, 2))]->play();
  sounds::effect(pourSound);
  co_await fallingChips();
  co_await halt();
}

Task FryChipsAndAddFlavour::fallingChips() {
  while (!points.empty()) {
    co_await wait(0.2);
    GameObject* held = points.front()->child(0);
    if (held) held->setActive(false);
    cookedChipsOnBelt.front()->setActive(true);
    if (held) held->setParent(nullptr);
    popFront(points);
    popFront(cookedChipsOnBelt);
  }
}

Task FryChipsAndAddFlavour::halt() {
  co_await wait(1.0);
  co_await tweens().turnBy(*spoon, 120, 0.5f);
  co_await tweens().move(*spoon, kSpoonRest, 1.0f);
  if (!cookedChips.empty()) {
    // Ready for the next spoonful.
    setIdle(spoon, true);
    putInConveyer = false;
    ResetValues();
    ResetPoints();
    busy = false;
    co_return;
  }
  // The oil is empty: the spoon leaves and the conveyor can start.
  co_await tweens().move(*spoon, kSpoonGone, 1.0f);
  // Gone, not resting half in sight at the edge of the view.
  spoon->forEachSprite([](Sprite& s) { s.visible = false; });
  setButtonLive(*powerButton, true);
  putInConveyer = false;
  ResetChips();
  busy = true;
}

void FryChipsAndAddFlavour::ResetValues() { indicator = indicatorR; }
void FryChipsAndAddFlavour::ResetPoints() { points = pointsR; }
void FryChipsAndAddFlavour::ResetChips() { cookedChipsOnBelt = cookedChipsOnBeltR; }

// ---- the flavouring: to the flavour stop, a flavour, to the end of the belt -------------
// Each press of the power button sends the chips on to the next stop; the belt stands when
// the per-frame check finds them there.

void FryChipsAndAddFlavour::PowerButtonPressed() {
  setButtonLive(*powerButton, false);
  startConveyor();
  if (!flavourPut) {
    putflavour = true;
    flavourPut = true;
  } else {
    Log::debug("press button");
    pressButton = true;
    flavourPut = false;
  }
}

void FryChipsAndAddFlavour::atFlavourStop() {
  Log::debug("stopper 0 collided");
  putflavour = false;
  standAtStop();
  for (GameObject* b : flavourButtons) setButtonLive(*b, true);
}

void FryChipsAndAddFlavour::FlavourButtonPressed(int i) {
  flavourPS[size_t(i)]->play();
  sounds::effect(sprinkleSound);
  flavourChoice = i;
  playOnce = false;
  for (GameObject* b : flavourButtons) setButtonLive(*b, false);
  startSequence(Waits(i));
}

Task FryChipsAndAddFlavour::Waits(int i) {
  co_await wait(1.0);
  for (size_t k = 0; k < flavourOnChips.size(); ++k) {
    Log::debug(std::to_string(k));
    tweens().fade(*flavourOnChips[k], 1, 1.0f);
  }
  if (!playOnce) {
    flavourPS[size_t(i)]->stop();
    celebrateStep(cookedPotatoChips->position());
    setButtonLive(*powerButton, true);
    playOnce = true;
  }
}

void FryChipsAndAddFlavour::atEndOfBelt() {
  Log::debug("stopper 1 collided");
  pressButton = false;
  standAtStop();
  TaskComplete();
  startSequence(nextScene());
}

// The chips are at the next stop: it is passed, and the belt stands with the red lamp on.
void FryChipsAndAddFlavour::standAtStop() {
  popFront(stoppers);
  redLight->setActive(true);
  stopConveyor();
}

void FryChipsAndAddFlavour::startConveyor() {
  redLight->setActive(false);
  greenLight->setActive(true);
  conveyerSound->play();
  for (GameObject* w : wheel) setIdle(w, true);
  if (Collider* c = belt()) c->conveyorSpeed = kBeltSpeed;
}

void FryChipsAndAddFlavour::stopConveyor() {
  greenLight->setActive(false);
  conveyerSound->stop();
  for (GameObject* w : wheel) setIdle(w, false);
  if (Collider* c = belt()) c->conveyorSpeed = 0;
}

Collider* FryChipsAndAddFlavour::belt() const {
  GameObject* g = find("Group 1");
  return g ? g->collider() : nullptr;
}

bool FryChipsAndAddFlavour::chipsAtStop() const {
  if (stoppers.empty() || !stoppers.front()->sprite()) return false;
  return cookedPotatoChips->boxCollider()->bounds().intersects(stoppers.front()->sprite()->bounds());
}

void FryChipsAndAddFlavour::setButtonLive(GameObject& b, bool on) {
  if (b.button()) b.button()->interactable = on;
  setIdle(&b, on);
}
