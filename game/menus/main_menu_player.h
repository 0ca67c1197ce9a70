#pragma once
#include "game/autoplay/autoplay_player.h"

/// Plays the main menu: waits for the play button to arrive (the prompt answerer takes
/// the first-launch pop-ups meanwhile), asks to leave with the power button and stays,
/// and presses play.
class MainMenuPlayer : public AutoplayPlayer {
 public:
  engine::Task play(Hands& h, const AutoplayChoices& c) override;
};
