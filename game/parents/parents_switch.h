#pragma once
#include "engine/script_api.h"

/// One on/off switch of the parents' corner: a tap flips the setting it names, and the
/// switch always shows what is stored.
class ParentsSwitch : public engine::Script {
 public:
  /// The setting's name in the settings table ("music", "effects", ...).
  SPUD_FIELD(std::string, setting);
  SPUD_FIELD(engine::ArtRef, onArt);
  SPUD_FIELD(engine::ArtRef, offArt);

  void init() override;
  void update() override;
  void flip();

 private:
  bool known_ = false;
};
