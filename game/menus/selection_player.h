#pragma once
#include "game/autoplay/autoplay_player.h"

/// Plays the stage selection: the farm, or the factory when asked for and open.
class SelectionPlayer : public AutoplayPlayer {
 public:
  engine::Task play(Hands& h, const AutoplayChoices& c) override;
};
