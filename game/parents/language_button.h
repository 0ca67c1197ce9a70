#pragma once
#include "engine/script_api.h"

/// The corner's language button: it names the language shown, in that language
/// ("Sprache: Deutsch"), and a tap shows the next one, remembered for the next launch.
class LanguageButton : public engine::Script {
 public:
  SPUD_FIELD(engine::UIText*, label);

  void init() override;
  void update() override;
};
