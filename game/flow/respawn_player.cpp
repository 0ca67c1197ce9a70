/*
 * Remembers positions by list index at start; a contact restores the first entry whose name
 * matches the object that touched.
 */
#include "game/flow/respawn_player.h"

void RespawnPlayer::start() {
  // A null entry still gets a zero vector, so both lists keep the same indexes.
  for (engine::GameObject* p : potatoes) previousPosition.push_back(p ? p->position() : engine::Vec3{});
}

void RespawnPlayer::onContact(engine::GameObject& other) {
  for (size_t i = 0; i < potatoes.size() && i < previousPosition.size(); ++i)
    if (potatoes[i] && potatoes[i]->name() == other.name()) {
      potatoes[i]->setPosition(previousPosition[i]);
      return;
    }
}
