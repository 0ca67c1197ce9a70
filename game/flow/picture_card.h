#pragma once
#include "engine/script_api.h"

/// A station's opening card: what to do there, in pictures. It goes at the first touch,
/// or after a while of game time, so that a child who only watches is shown the hint.
class PictureCard : public engine::Script {
 public:
  SPUD_OPTIONAL(float, seconds, 6.0f);

  void update() override;

 private:
  float shown_ = 0;
};
