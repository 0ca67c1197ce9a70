#pragma once
#include <functional>

#include "engine/script_api.h"
#include "game/parents/back_key_layer.h"

/// Asks, in pictures, before a station is left: the house goes home, the play arrow plays
/// on, and so do a tap beside the panel and the back key. The station stands still behind
/// it. It never opens over another pop-up or once the scene is on its way out, and it
/// gives the time back however it closes, also when its scene ends under it.
class LeaveQuestion : public engine::Script, public BackKeyLayer {
 public:
  /// Shown while it asks, over the whole screen, holding the panel.
  SPUD_FIELD(engine::GameObject*, veil);
  /// A button under the panel as large as the veil.
  SPUD_FIELD(engine::GameObject*, beside);
  SPUD_FIELD(engine::GameObject*, houseButton);
  SPUD_FIELD(engine::GameObject*, playButton);

  void start() override;
  void onDestroy() override;

  bool takesAllInput() const override { return isOpen(); }
  void backPressed() override { answer(false); }

  /// Asks; `onHome` runs once the house is pressed. False, and nothing shown, when it
  /// cannot ask now.
  bool ask(std::function<void()> onHome);
  bool isOpen() const;

 private:
  void answer(bool home);
  std::function<void()> onHome_;
  float timeScale_ = 1;
  bool frozen_ = false;
};
