#pragma once
#include "game/autoplay/autoplay_player.h"

/// Plays the washing line: valves, tank, potatoes into the dryer, steam, lever.
class WashingPlayer : public AutoplayPlayer {
 public:
  engine::Task play(Hands& h, const AutoplayChoices& c) override;
};
