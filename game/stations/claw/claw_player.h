#pragma once
#include "game/autoplay/autoplay_player.h"

/// Plays the claw machine: power on, then the claw button whenever a rotten potato
/// rides in under the jaws.
class ClawPlayer : public AutoplayPlayer {
 public:
  engine::Task play(Hands& h, const AutoplayChoices& c) override;
};
