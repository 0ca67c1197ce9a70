#pragma once
#include "game/autoplay/autoplay_player.h"

/// Feeds each potato into the cutter and turns the crank counter-clockwise until it is used up.
class CuttingPlayer : public AutoplayPlayer {
 public:
  engine::Task play(Hands& h, const AutoplayChoices& c) override;
};
