#include "game/flow/factory_run.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "game/flow/loading_scene.h"
#include "game/menus/select_chips.h"
#include "game/parents/settings.h"
#include "game/stations/frying/fry_chips_and_add_flavour.h"

namespace factory_run {
namespace {
// Scene numbers of the map's places, in play order.
constexpr int kStationScenes[kPlaces] = {2, 3, 4, 5, 7, 8, 9, 10};
constexpr int kChipsSelection = 6, kFinal = 11, kFirstFactory = 3;
static_assert(kStationScenes[1] == kFirstFactory);
}  // namespace

int placeOf(int sceneNumber) {
  if (sceneNumber == kChipsSelection) return placeOf(kChipsSelection + 1);
  if (sceneNumber == kFinal) return kPlaces;
  for (int p = 0; p < kPlaces; ++p)
    if (kStationScenes[p] == sceneNumber) return p;
  return -1;
}

int sceneOf(int place) { return place >= 0 && place < kPlaces ? kStationScenes[place] : -1; }

int doneBefore(int place) {
  int done = place > 1 ? ((1 << std::min(place, kPlaces)) - 1) & ~1 : 0;
  if (engine::Prefs::getInt("level1Completed") == 1) done |= 1;
  return done;
}

void entered(int sceneNumber) {
  if (sceneNumber < kFirstFactory || sceneNumber >= kFinal) return;
  // The place goes last: each keep is its own write, and a run killed between them must
  // not find a place with the choices of an earlier one.
  Settings::keep(Kept::FactoryStyle, SelectChips::choice);
  Settings::keep(Kept::FactoryFlavour, FryChipsAndAddFlavour::flavourChoice);
  Settings::keep(Kept::FactoryAt, sceneNumber);
}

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
  SelectChips::choice = Settings::kept(Kept::FactoryStyle);
  FryChipsAndAddFlavour::flavourChoice = Settings::kept(Kept::FactoryFlavour);
  engine::Log::info("stage selection: carrying on at " + LoadingScene::sceneName(scene));
  LoadingScene::showVideoAd = true;
  LoadingScene::LoadScene(scene);
}

}  // namespace factory_run
