#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/autoplay/hands.h"

/// Autoplay as a grown-up: opens the parents' corner from the menu's padlock, reads the
/// gate's numbers and taps them, sets each switch asked for and closes the corner. The
/// flag turns true when it is done (at once when nothing needs changing).
std::shared_ptr<const bool> setSwitchesAsAGrownUp(Hands& h, std::vector<std::pair<std::string, bool>> wanted);

/// Taps the digits the open gate asks for, as read from its question.
void answerTheGate(Hands& h);
