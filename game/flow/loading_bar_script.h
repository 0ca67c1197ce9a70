#pragma once
#include <string>

#include "engine/script_api.h"

/// The progress bar that the loading screen and the ad scene share: it fills at a rate
/// in steps of a tenth and shows "Loading: N%".
class LoadingBarScript : public engine::Script {
 public:
  SPUD_FIELD(engine::UIImage*, LoadingBar);
  SPUD_FIELD(engine::UIText*, percentageText);

  float LoadingTime = 0;  ///< bar units per second of game time
  bool barFilled = false;
  float resultant = 0;  ///< the fill before rounding

  /// Rounds to one decimal place, ties to the even digit.
  static float roundTenth(float v);

 protected:
  /// The scene start of a bar: empty, not filled, at this rate.
  void resetBar(float rate);
  bool filling() const { return LoadingBar->fill < 1; }
  /// One frame of filling.
  void advanceBar();
  void showPercentage();
  /// Asks for a scene if it is shipped; otherwise one log line and nothing else.
  static bool loadIfShipped(const std::string& name, const std::string& what);
};
