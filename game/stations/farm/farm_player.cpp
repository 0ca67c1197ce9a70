#include "game/stations/farm/farm_player.h"

#include <string>

#include "engine/script_api.h"
#include "game/stations/farm/planting_potato.h"

namespace {
using engine::GameObject;
using engine::Vec2;

Vec2 at(const GameObject* o) { return o->position().xy(); }

// Something may be dragged now (the shovel on its way home has nowhere to go).
bool playable(const PlantingPotato& s) {
  if (s.busy) return false;
  if (s.useShovel) return !s.indicator.empty();
  return s.plantPotatos || s.useWaterCan || s.putPotatos || s.putBucket;
}
std::string state(const PlantingPotato& s) {
  std::string out = s.busy ? "busy" : "free";
  auto add = [&out](bool on, const char* name) {
    if (on) out += std::string(", ") + name;
  };
  add(s.useShovel, "useShovel");
  add(s.digTrench, "digTrench");
  add(s.plantPotatos, "plantPotatos");
  add(s.useWaterCan, "useWaterCan");
  add(s.pickPotatoes, "pickPotatoes");
  add(s.putPotatos, "putPotatos");
  add(s.putBucket, "putBucket");
  return out;
}
}  // namespace

engine::Task FarmPlayer::play(Hands& h, const AutoplayChoices&) {
  auto* s = engine::mainCameraObject()->script<PlantingPotato>();
  while (!s->button->activeInTree()) {
    h.doing("waiting for the field to be ready for the next drag (" + state(*s) + ")");
    co_await engine::until([s] { return s->button->activeInTree() || playable(*s); });
    if (s->button->activeInTree()) break;
    if (s->useShovel) {
      h.doing("digging with the shovel");
      // Dragged by the handle, so that the blade lands on the soil; a tap on the soil
      // lands the blade there by itself.
      const GameObject* target = s->digTrench ? s->trenchSoil.front() : s->soil.front();
      h.drag(at(s->shovel), at(target) + Vec2{0, h.tapsOnly() ? 0.0f : 1.0f});
    } else if (s->plantPotatos) {
      h.doing("planting a bunch of seed potatoes");
      h.drag(at(s->potatoBunch.front()), at(s->indicator.front()));
    } else if (s->useWaterCan) {
      h.doing("watering a spot");
      h.drag(at(s->waterCan), at(s->trenchSoil.front()) + Vec2{0, 0.5f});
    } else if (s->putPotatos) {
      h.doing("putting a potato into a bucket");
      h.drag(at(s->potatos.front()), at(s->bucketCollider.front()));
    } else {
      h.doing("loading a bucket onto the truck");
      h.drag(at(s->bucket.front()), at(s->truckCol));
    }
    co_await h.idle();
    co_await engine::nextFrame();
  }
  h.doing("pressing the next button");
  h.tapObject(s->button->path());
}
