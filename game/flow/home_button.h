#pragma once
#include "game/flow/leave_question.h"
#include "game/flow/scene_change_button.h"

/// A station's way out: a click, or the back key, asks the leave question first; its house
/// fades and goes through the loading screen to the stage selection. The station stores
/// nothing on the way, so a station left half-way is as if never started. While another
/// pop-up is up it has the child's attention, and neither way asks.
class HomeButton : public SceneChangeButton {
 public:
  SPUD_FIELD(LeaveQuestion*, question);

  void start() override;
  void update() override;
  /// Asks whether to leave, as a click does.
  void leave();

 protected:
  void load() override;

 private:
  bool leaving_ = false;
};
