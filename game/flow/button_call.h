#pragma once
#include "engine/script_api.h"

/// Binds a button to a named operation of a script on another object, so that the scene
/// says which button calls what (the privacy panel's open and close buttons, the website).
class ButtonCall : public engine::Script {
 public:
  SPUD_FIELD(engine::GameObject*, target);
  SPUD_FIELD(std::string, call);

  void start() override;
  /// Runs the operation on the first script of the target that offers it.
  void Call();
};
