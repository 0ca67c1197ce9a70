#pragma once
#include "engine/script_api.h"

/// The parents' corner's play-time limit: each tap takes the next of off, 10, 20, 30 and
/// 45 minutes a day, and the button always shows what is stored.
class PlayLimitChoice : public engine::Script {
 public:
  SPUD_FIELD(engine::GameObject*, label);

  void init() override;
  void update() override;
  void next();
  /// What the button reads for a limit of `minutes`.
  static std::string text(int minutes);
};
