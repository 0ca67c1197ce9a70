/*
 * Keeps one process-wide table from scene name to player factory; an unknown scene yields null.
 */
#include "game/autoplay/autoplay_player.h"

AutoplayRegistry& AutoplayRegistry::global() {
  static AutoplayRegistry r;
  return r;
}

std::unique_ptr<AutoplayPlayer> AutoplayRegistry::create(const std::string& scene) const {
  auto it = players_.find(scene);
  return it == players_.end() ? nullptr : it->second();
}
