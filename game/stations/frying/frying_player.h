#pragma once
#include "game/autoplay/autoplay_player.h"

/// Plays the fryer and the flavouring: spoonfuls into the belt, power, a flavour, power.
class FryingPlayer : public AutoplayPlayer {
 public:
  engine::Task play(Hands& h, const AutoplayChoices& c) override;
};
