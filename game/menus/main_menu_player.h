#pragma once
#include <string>
#include <vector>

#include "game/autoplay/autoplay_player.h"

/// Plays the main menu: answers any first-launch pop-up, waits for the play button to
/// arrive, asks to leave with the power button and stays, and presses play.
class MainMenuPlayer : public AutoplayPlayer {
 public:
  /// Buttons that answer a pop-up of the menu (the privacy pop-up, the consent question),
  /// tapped whenever one of them shows, in this order.
  static inline std::vector<std::string> popUpAnswers;

  engine::Task play(Hands& h, const AutoplayChoices& c) override;
};
