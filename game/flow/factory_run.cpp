/*
 * Translates between scene numbers and map places by walking the room table in order, and keeps
 * the point where a factory run was left. Entering a factory room stores the style, flavour and
 * scene number; carrying on puts the choices back before it loads that scene.
 */
#include "game/flow/factory_run.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "game/flow/loading_scene.h"
#include "game/menus/select_chips.h"
#include "game/parents/settings.h"
#include "game/rooms.h"
#include "game/stations/frying/fry_chips_and_add_flavour.h"

namespace factory_run {
namespace {
bool onTheMap(const Room& room) { return room.stop == Stop::Farm || room.stop == Stop::Station; }
bool inTheFactory(const Room* room) { return room && (room->stop == Stop::Station || room->stop == Stop::Interlude); }
}  // namespace

int places() { return int(std::count_if(rooms().begin(), rooms().end(), onTheMap)); }

int placeOf(int sceneNumber) {
  const Room* at = roomOfNumber(sceneNumber);
  if (!at) return -1;
  if (at->stop == Stop::Final) return places();
  // A room in between borrows the place of the scene number after it.
  if (at->stop == Stop::Interlude) return placeOf(sceneNumber + 1);
  if (!onTheMap(*at)) return -1;
  int place = 0;
  for (const Room& room : rooms()) {
    if (&room == at) return place;
    place += onTheMap(room);
  }
  return -1;
}

int sceneOf(int place) {
  for (const Room& room : rooms())
    if (onTheMap(room) && place-- == 0) return sceneNumberOf(room.scene);
  return -1;
}

int doneBefore(int place) {
  // For place 3 this gives 7 without bit 0, so 6: places 1 and 2. The farm's bit comes from its
  // own stored flag, since the factory can be under way with the farm unplayed.
  int done = place > 1 ? ((1 << std::min(place, places())) - 1) & ~1 : 0;
  if (engine::Prefs::getInt("level1Completed") == 1) done |= 1;
  return done;
}

int firstCarryOn() {
  for (const Room& room : rooms())
    if (inTheFactory(&room)) return sceneNumberOf(room.scene);
  return -1;
}

int lastCarryOn() {
  int last = -1;
  for (const Room& room : rooms())
    if (inTheFactory(&room)) last = sceneNumberOf(room.scene);
  return last;
}

void entered(int sceneNumber) {
  // The farm, the menus and the final scene leave the stored run untouched.
  if (!inTheFactory(roomOfNumber(sceneNumber))) return;
  // The place goes last: each keep is its own write, and a run killed between them must
  // not find a place with the choices of an earlier one.
  Settings::keep(Kept::FactoryStyle, SelectChips::choice);
  Settings::keep(Kept::FactoryFlavour, FryChipsAndAddFlavour::flavourChoice);
  Settings::keep(Kept::FactoryAt, sceneNumber);
}

// Forgetting the scene number is enough to end the run; the stored style and flavour stay.
void finished() { Settings::forget(Kept::FactoryAt); }

namespace {
// A factory run under way (a station stored) is carried on before an unplayed farm.
int nextScene() {
  if (!Settings::isKept(Kept::FactoryAt) && engine::Prefs::getInt("level1Completed") != 1) return sceneOf(0);
  return Settings::kept(Kept::FactoryAt);
}
}  // namespace

int nextPlace() { return placeOf(nextScene()); }

void carryOn() {
  int scene = nextScene();
  // Both choices are set before the load, so the station starts with them in place.
  SelectChips::choice = Settings::kept(Kept::FactoryStyle);
  FryChipsAndAddFlavour::flavourChoice = Settings::kept(Kept::FactoryFlavour);
  engine::Log::info("stage selection: carrying on at " + LoadingScene::sceneName(scene));
  LoadingScene::showVideoAd = true;
  LoadingScene::LoadScene(scene);
}

}  // namespace factory_run
