#pragma once
#include "game/autoplay/autoplay_player.h"

/// Plays the farm: whatever the field waits for next, dragged where it belongs, until the
/// truck has gone and the next button shows.
class FarmPlayer : public AutoplayPlayer {
 public:
  engine::Task play(Hands& h, const AutoplayChoices& c) override;
};
