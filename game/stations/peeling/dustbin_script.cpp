/*
 * Plays one sound when a listed piece of skin meets the bin's box, then stays quiet until
 * potatoPeeled is set again.
 */
#include "game/stations/peeling/dustbin_script.h"

#include "game/audio/sound_manager.h"

using namespace engine;

void DustbinScript::update() {
  if (!potatoPeeled || !gameObject().boxCollider()) return;
  Bounds bin = gameObject().boxCollider()->bounds();
  for (GameObject* piece : potatoSkin) {
    if (!piece->sprite() || !piece->sprite()->bounds().intersects(bin)) continue;
    sounds::effect(dustbinSound);
    potatoPeeled = false;
    return;
  }
}
