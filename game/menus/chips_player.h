#pragma once
#include "game/autoplay/autoplay_player.h"

/// Plays the chips style selection: picks the asked-for style.
class ChipsPlayer : public AutoplayPlayer {
 public:
  engine::Task play(Hands& h, const AutoplayChoices& c) override;
};
