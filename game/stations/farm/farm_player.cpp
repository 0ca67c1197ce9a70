/*
 * Plays the station as a loop: wait until a drag is possible or the next button shows, make the
 * one drag that suits the current phase, then wait for the hands to finish. It reads the same
 * lists the station shrinks as work is done, so the front entry is the next thing to carry or aim
 * at. Once the button is active the loop ends and the button is tapped.
 */
#include "game/stations/farm/farm_player.h"

#include <string>

#include "engine/script_api.h"
#include "game/stations/farm/planting_potato.h"

namespace {
using engine::GameObject;
using engine::Vec2;
using Phase = PlantingPotato::Phase;

Vec2 at(const GameObject* o) { return o->position().xy(); }

// Something may be dragged now (the shovel on its way home has nowhere to go).
bool playable(const PlantingPotato& s) {
  if (s.stop) return false;
  if (s.shovelPhase()) return !s.indicator.empty();
  return s.phase == Phase::Planting || s.phase == Phase::Watering || s.phase == Phase::FillingBuckets ||
         s.phase == Phase::LoadingTruck;
}
std::string state(const PlantingPotato& s) {
  return std::string(s.stop ? "stop" : "free") + ", " + PlantingPotato::nameOf(s.phase);
}
}  // namespace

engine::Task FarmPlayer::play(Hands& h, const AutoplayChoices&) {
  auto* s = engine::mainCameraObject()->script<PlantingPotato>();
  while (!s->button->activeInTree()) {
    h.doing("waiting for the field to be ready for the next drag (" + state(*s) + ")");
    // Either condition ends the wait, so the button is checked again before a drag is chosen.
    co_await engine::until([s] { return s->button->activeInTree() || playable(*s); });
    if (s->button->activeInTree()) break;
    if (s->shovelPhase()) {
      h.doing("digging with the shovel");
      // Dragged by the handle, so that the blade lands on the soil; a tap on the soil
      // lands the blade there by itself.
      h.drag(at(s->shovel), at(s->shovelTarget()) + Vec2{0, h.tapsOnly() ? 0.0f : 1.0f});
    } else if (s->phase == Phase::Planting) {
      h.doing("planting a bunch of seed potatoes");
      h.drag(at(s->potatoBunch.front()), at(s->indicator.front()));
    } else if (s->phase == Phase::Watering) {
      h.doing("watering a spot");
      h.drag(at(s->waterCan), at(s->trenchSoil.front()) + Vec2{0, 0.5f});
    } else if (s->phase == Phase::FillingBuckets) {
      h.doing("putting a potato into a bucket");
      // Full buckets leave bucketCollider, so its front belongs to one that still takes potatoes.
      h.drag(at(s->potatos.front()), at(s->bucketCollider.front()));
    } else {
      // Of the phases playable() lets through, only LoadingTruck is left here.
      h.doing("loading a bucket onto the truck");
      h.drag(at(s->bucket.front()), at(s->truckCol));
    }
    co_await h.idle();
    co_await engine::nextFrame();
  }
  h.doing("pressing the next button");
  h.tapObject(s->button->path());
}
