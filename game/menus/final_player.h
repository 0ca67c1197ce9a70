#pragma once
#include "game/autoplay/autoplay_player.h"

/// Plays the final scene: waits for the buttons and goes home.
class FinalPlayer : public AutoplayPlayer {
 public:
  engine::Task play(Hands& h, const AutoplayChoices& c) override;
};
