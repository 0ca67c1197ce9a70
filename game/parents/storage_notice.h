#pragma once
#include "engine/script_api.h"
#include "game/flow/run_static.h"

/// Says on screen that this device keeps no progress (the preferences cannot be written,
/// or the browser refuses its storage): shows `notice` while that holds, hiding `replaces`
/// meanwhile. A notice `oncePerRun` is shown in one scene of the run only, and its Close
/// takes it away; the game plays on under it either way.
class StorageNotice : public engine::Script {
 public:
  SPUD_FIELD(engine::GameObject*, notice);
  SPUD_OPTIONAL(engine::GameObject*, replaces, nullptr);
  SPUD_OPTIONAL(bool, oncePerRun, false);
  SPUD_RUN_STATIC(bool, told, false);

  StorageNotice();
  void start() override;
  void update() override;
  void Close();

 private:
  bool mine_ = false;  // this scene's notice is the run's one
  bool closed_ = false;
};
