/*
 * Fills the shared registry from the room table, skipping rooms without a player.
 */
#include "game/autoplay/autoplay_player.h"
#include "game/rooms.h"

void registerAutoplayPlayers() {
  auto& r = AutoplayRegistry::global();
  for (const Room& room : rooms())
    if (room.player) r.add(room.scene, room.player);
}
