#pragma once
#include "game/flow/scene_change_button.h"

/// A station's way out: a click, or the back key, fades and goes through the loading
/// screen to the stage selection. The station stores nothing on the way, so a station
/// left half-way is as if never started. While a pop-up has frozen time the pop-up has
/// the child's attention, and neither way leaves.
class HomeButton : public SceneChangeButton {
 public:
  static constexpr int kStageSelection = 1;

  void start() override;
  void update() override;
  void leave();

 protected:
  void load() override;

 private:
  bool leaving_ = false;
};
