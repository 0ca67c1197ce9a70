#pragma once
#include "engine/script_api.h"

/// The final scene: two finished packets slide apart, then home and replay fade in.
class FinalScript : public engine::Script {
 public:
  SPUD_FIELD(engine::GameObject*, chipsPacket1);
  SPUD_FIELD(engine::GameObject*, chipsPacket2);
  SPUD_FIELD(engine::GameObject*, homeButton);
  SPUD_FIELD(engine::GameObject*, replayButton);

  /// How far each packet slides, in world units.
  static constexpr float kSlide = 3.8f;

  void start() override;

 private:
  engine::Task show();
};
