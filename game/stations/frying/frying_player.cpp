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
  GameObject* spoon = s->spoon;
  auto spoonReady = [s, spoon] { return !s->busy && !engine::tweens().isTweening(*spoon); };

  // One step of a spoonful at a time, whichever the spoon is ready for.
  while (true) {
    h.doing("waiting for the spoon");
    co_await engine::until([&] { return spoonReady() || live(s->powerButton); });
    if (live(s->powerButton)) break;
    Vec2 at = spoon->position().xy();
    if (s->scoopPotatoes) {
      h.doing("scooping chips out of the oil");
      h.stroke({at, {s->minX, at.y}, {s->maxX, at.y}}, {30, 40});
    } else if (s->putInConveyer) {
      h.doing("carrying the spoonful to the belt");
      h.drag(at, s->indicatorR.back()->position().xy(), 20);
    } else {
      h.doing("dipping the spoon into the oil");
      h.drag(at, s->oil->position().xy(), 12);
    }
    co_await h.idle();
    co_await engine::wait(0.1);
  }

  h.doing("starting the conveyor");
  h.tapObject(s->powerButton->path());
  h.doing("waiting for the flavour buttons");
  co_await engine::until([s] { return live(s->flavourButtons.front()); });
  int flavour = choices.flavour >= 0 && size_t(choices.flavour) < s->flavourButtons.size()
                    ? choices.flavour
                    : engine::Random::range(0, int(s->flavourButtons.size()));
  h.tapObject(s->flavourButtons[size_t(flavour)]->path());
  h.doing("waiting for the flavour to go on");
  co_await engine::until([s] { return live(s->powerButton); });
  h.tapObject(s->powerButton->path());
  h.doing("waiting for the next button");
  co_await engine::until([s] { return s->button->activeInTree(); });
  h.tapObject(s->button->path());
}
