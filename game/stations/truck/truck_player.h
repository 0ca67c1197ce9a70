#pragma once
#include "game/autoplay/autoplay_player.h"

/// Carries each box into the truck's door as soon as it has ridden in.
class TruckPlayer : public AutoplayPlayer {
 public:
  engine::Task play(Hands& h, const AutoplayChoices& c) override;
};
