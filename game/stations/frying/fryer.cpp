#include "game/stations/frying/fryer.h"

#include <algorithm>

#include "game/audio/sound_manager.h"
#include "game/flow/list_front.h"
#include "game/flow/reach.h"
#include "game/menus/select_chips.h"
#include "game/stations/frying/fry_chips_and_add_flavour.h"

using namespace engine;

namespace {
// Where the spoon waits between its steps, where it dips into the oil, and where it goes
// when the oil is empty (out of sight).
constexpr Vec3 kSpoonRest{-0.6f, -0.22f, 0};
constexpr Vec3 kSpoonInOil{-0.8f, -0.66f, 0};
constexpr Vec3 kSpoonGone{-6.0f, -0.22f, 0};

// A fried chip keeps trembling in the hot oil until it is lifted out.
void shiver(GameObject& chip) { tweens().move(chip, chip.position() + Vec3{0.05f, 0, 0}, 0.5f).loops(-1); }

void enableBoxColliders(const std::vector<GameObject*>& items, bool on) {
  for (GameObject* o : items)
    if (o->boxCollider()) o->boxCollider()->setEnabled(on);
}
}  // namespace

Fryer::Fryer(FryChipsAndAddFlavour& station) : ScriptPart(station), station_(station) {}

void Fryer::reset() { phase_ = Phase::Waiting; }

void Fryer::start(int style) {
  phase_ = Phase::Frying;
  const ArtRef* raw[] = {&potatoSticksSprite, &tortillaChipsSprite, &potatoChipsSprite};
  const ArtRef* fried[] = {&cookedPotatoSticksSprite, &cookedTortillaChipsSprite, &cookedPotatoChipsSprite};
  ParticleEmitter* pour[] = {potatoSticksPS, tortillaChipsPS, potatoChipsPS};
  pouring_ = pour[style];
  pouring_->play();
  for (size_t i = 0; i < chips.size(); ++i) {
    chips[i]->sprite()->setArt(raw[style]->path);
    cookedChips[i]->sprite()->setArt(fried[style]->path);
    cookedChipsOnBelt[i]->sprite()->setArt(fried[style]->path);
  }
  station_.startSequence(pourInAndFry());
}

// The first chip a second after the chute opens, with the oil starting to bubble, then one
// every 0.2 s.
Task Fryer::pourInAndFry() {
  for (size_t i = 0; i < chips.size(); ++i) {
    if (i == 0) {
      co_await wait(1.0);
      bubblePS->play();
      frySound->play();
      steamPS->play();
    } else {
      co_await wait(0.2);
    }
    chips[i]->setActive(true);
    shiver(*chips[i]);
    shiver(*cookedChips[i]);
  }
  pouring_->stop();
  co_await wait(1.0);
  co_await fry();
}

Task Fryer::fry() {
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
  station_.celebrateStep(oil->position());
  phase_ = Phase::ToOil;
  co_await tweens().move(*spoon, kSpoonRest, 1.0f);
  // The spoon can be picked up now.
  FryChipsAndAddFlavour::setIdle(spoon, true);
  station_.stop = false;
}

void Fryer::press() {
  station_.refreshLocation();
  if (!reaches(spoon, station_.location.xy())) return;
  if (phase_ == Phase::Waiting || phase_ == Phase::Frying) return station_.answerNotYet(*spoon);
  if (station_.stop) return;
  station_.pickUp(*spoon, front(indicator));
  // While scooping the spoon stays down in the oil, under the chips.
  if (phase_ == Phase::Scooping) FryChipsAndAddFlavour::setLayer(*spoon, SortingLayer::Default);
}

std::vector<Vec2> Fryer::tapStroke(Vec2 at) const {
  if (phase_ != Phase::Scooping || station_.stop || !spoon) return {};
  if (!reaches(spoon, at) && !reaches(oil, at)) return {};
  Vec2 from = spoon->position().xy();
  return {from, {minX, from.y}, {maxX, from.y}};
}

Hint Fryer::currentHint() const {
  if (phase_ == Phase::Waiting || phase_ == Phase::Frying) return Hint::wait(spoon);
  if (station_.stop) return {};
  if (phase_ == Phase::Scooping && !cookedChips.empty()) return Hint::drag(spoon, cookedChips.front(), spoonCollider);
  if (phase_ == Phase::ToBelt && !indicator.empty()) return Hint::drag(spoon, indicator.front(), spoonCollider);
  if (phase_ == Phase::ToOil) return Hint::drag(spoon, oil, spoonCollider);
  return {};
}

void Fryer::move() {
  if (!station_.selectedItem) return;
  station_.refreshLocation();
  const Vec3 to = station_.location;
  if (phase_ == Phase::Scooping) spoon->setPosition({std::clamp(to.x, minX, maxX), spoon->position().y, 0});
  else spoon->setPosition(to);
  if (station_.selectedItem != spoon || spoon->position() == station_.lastPosition) {
    station_.lastPosition = spoon->position();
    return;
  }
  if (phase_ == Phase::Scooping) scoop();
  else if (phase_ == Phase::ToBelt) carryToConveyor();
  else intoTheOil();
}

void Fryer::release() {
  if (!station_.selectedItem) return;
  FryChipsAndAddFlavour::setIdle(spoon, true);
  station_.putBack(front(indicator));
}

// ---- a spoonful: into the oil, scoop, onto the belt, back -------------------------------

void Fryer::intoTheOil() {
  if (!oil->boxCollider()->bounds().intersects(spoonCollider->boxCollider()->bounds())) return;
  station_.selectedItem = nullptr;
  indicator.front()->setActive(false);
  popFront(indicator);
  station_.startSequence(dipIntoOil());
}

Task Fryer::dipIntoOil() {
  co_await tweens().move(*spoon, kSpoonInOil, 1.0f);
  co_await tweens().turnBy(*spoon, 60, 0.5f);
  FryChipsAndAddFlavour::setLayer(*spoon, SortingLayer::DefaultLayer);
  FryChipsAndAddFlavour::setIdle(spoon, true);
  phase_ = Phase::Scooping;
  enableBoxColliders(cookedChips, true);
  station_.stop = false;
}

void Fryer::scoop() {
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
  station_.selectedItem = nullptr;
  station_.startSequence(liftSpoonful());
}

Task Fryer::liftSpoonful() {
  co_await tweens().turnBy(*spoon, -60, 0.5f);
  co_await tweens().move(*spoon, kSpoonRest, 1.0f);
  points = pointsR;
  phase_ = Phase::ToBelt;
  FryChipsAndAddFlavour::setIdle(spoon, true);
  station_.stop = false;
}

void Fryer::carryToConveyor() {
  GameObject* target = indicator.front();
  if (!target->boxCollider() || !target->boxCollider()->bounds().intersects(spoonCollider->boxCollider()->bounds()))
    return;
  station_.selectedItem = nullptr;
  FryChipsAndAddFlavour::setIdle(spoon, false);
  target->setActive(false);
  Vec3 over = target->position() + Vec3{-1.0f, 0.1f, 0};
  station_.startSequence(pourOntoBelt({over.x, over.y, 0}));
}

Task Fryer::pourOntoBelt(Vec3 over) {
  co_await tweens().move(*spoon, over, 1.0f);
  popFront(indicator);
  co_await tweens().turnBy(*spoon, -120, 0.5f);
  potatoPS[size_t(std::clamp(SelectChips::choice, 0, 2))]->play();
  sounds::effect(pourSound);
  co_await tipChipsOut();
  co_await comeBack();
}

// One by one the chips leave the spoon and show on the belt's tray.
Task Fryer::tipChipsOut() {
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

Task Fryer::comeBack() {
  co_await wait(1.0);
  co_await tweens().turnBy(*spoon, 120, 0.5f);
  co_await tweens().move(*spoon, kSpoonRest, 1.0f);
  if (!cookedChips.empty()) {
    // Ready for the next spoonful.
    FryChipsAndAddFlavour::setIdle(spoon, true);
    phase_ = Phase::ToOil;
    indicator = indicatorR;
    points = pointsR;
    station_.stop = false;
    co_return;
  }
  // The oil is empty: the spoon leaves and the conveyor can start.
  co_await tweens().move(*spoon, kSpoonGone, 1.0f);
  // Gone, not resting half in sight at the edge of the view.
  spoon->forEachSprite([](Sprite& s) { s.visible = false; });
  station_.belt.loaded();
  phase_ = Phase::Empty;
  cookedChipsOnBelt = cookedChipsOnBeltR;
  station_.stop = true;
}
