/*
 * Each named operation calls its static hook; an event whose hook is unset does nothing.
 */
#include "game/flow/animation_script.h"

AnimationScript::AnimationScript() {
  operation("plantGrown", [this] { plantGrown(); });
  operation("waterFilled", [this] { waterFilled(); });
}

void AnimationScript::plantGrown() {
  if (onPlantGrown) onPlantGrown();
}

void AnimationScript::waterFilled() {
  if (onWaterFilled) onWaterFilled();
}
