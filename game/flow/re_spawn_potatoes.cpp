/*
 * Finds the potato by pointer and closes the gap it leaves, so later entries move up one index; an
 * unknown potato changes nothing.
 */
#include "game/flow/re_spawn_potatoes.h"

#include <algorithm>

void ReSpawnPotatoes::RemovePotato(engine::GameObject* potato) {
  auto it = std::find(potatoes.begin(), potatoes.end(), potato);
  if (it != potatoes.end()) potatoes.erase(it);
}
