#pragma once
#include "game/autoplay/autoplay_player.h"

/// Pulls the filling lever, seals with two pulls of the sealing lever and carries each
/// packet into the box until the box is full.
class PackingPlayer : public AutoplayPlayer {
 public:
  engine::Task play(Hands& h, const AutoplayChoices& c) override;
};
