#pragma once
#include "game/autoplay/autoplay_player.h"

/// Plays a loading bar scene (the loading screen, the ad scene): nothing to touch, only
/// the bar to wait for and the next scene after it.
class LoadingBarPlayer : public AutoplayPlayer {
 public:
  engine::Task play(Hands& hands, const AutoplayChoices& choices) override;
};
