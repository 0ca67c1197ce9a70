#pragma once
#include "game/autoplay/autoplay_player.h"

/// Peels each potato as a child would: peeler on, four pulls, basket, dustbin, next.
class PeelingPlayer : public AutoplayPlayer {
 public:
  engine::Task play(Hands& h, const AutoplayChoices& c) override;
};
