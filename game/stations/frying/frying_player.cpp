/*
 * Plays the station with gestures, reading the script's state to time each one. It repeats dips,
 * scoops and carries until the power button comes live, then taps power, a flavour, power again
 * and the next button.
 */
#include "game/stations/frying/frying_player.h"

#include "engine/script_api.h"
#include "game/stations/frying/fry_chips_and_add_flavour.h"

using engine::GameObject;
using engine::Vec2;

namespace {
bool live(const GameObject* o) { return o->button() && o->button()->interactable; }
}  // namespace

engine::Task FryingPlayer::play(Hands& h, const AutoplayChoices& choices) {
  auto* s = engine::mainCameraObject()->script<FryChipsAndAddFlavour>();
  const Fryer& fryer = s->fryer;
  const FlavouringBelt& belt = s->belt;
  GameObject* spoon = fryer.spoon;
  // Both must hold: the station takes touches and no tween still carries the spoon, so a gesture
  // starts from where the spoon has come to rest.
  auto spoonReady = [s, spoon] { return !s->stop && !engine::tweens().isTweening(*spoon); };

  // One step of a spoonful at a time, whichever the spoon is ready for.
  while (true) {
    h.doing("waiting for the spoon");
    co_await engine::until([&] { return spoonReady() || live(belt.powerButton); });
    // The fryer's comeBack makes the power button live once the oil is empty; this is the loop's
    // only way out.
    if (live(belt.powerButton)) break;
    Vec2 at = spoon->position().xy();
    if (fryer.phase() == Fryer::Phase::Scooping) {
      h.doing("scooping chips out of the oil");
      h.stroke({at, {fryer.minX, at.y}, {fryer.maxX, at.y}}, {30, 40});
    } else if (fryer.phase() == Fryer::Phase::ToBelt) {
      h.doing("carrying the spoonful to the belt");
      // Unlike indicator, indicatorR is not popped during a spoonful, so its last entry stays the
      // belt's spot.
      h.drag(at, fryer.indicatorR.back()->position().xy(), 20);
    } else {
      h.doing("dipping the spoon into the oil");
      h.drag(at, fryer.oil->position().xy(), 12);
    }
    co_await h.idle();
    co_await engine::wait(0.1);
  }

  h.doing("starting the conveyor");
  h.tapObject(belt.powerButton->path());
  h.doing("waiting for the flavour buttons");
  co_await engine::until([&belt] { return live(belt.flavourButtons.front()); });
  // A choice outside the list, such as -1, falls to a random flavour.
  int flavour = choices.flavour >= 0 && size_t(choices.flavour) < belt.flavourButtons.size()
                    ? choices.flavour
                    : engine::Random::range(0, int(belt.flavourButtons.size()));
  h.tapObject(belt.flavourButtons[size_t(flavour)]->path());
  h.doing("waiting for the flavour to go on");
  co_await engine::until([&belt] { return live(belt.powerButton); });
  h.tapObject(belt.powerButton->path());
  h.doing("waiting for the next button");
  co_await engine::until([s] { return s->button->activeInTree(); });
  h.tapObject(s->button->path());
}
