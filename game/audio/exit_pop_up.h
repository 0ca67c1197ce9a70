#pragma once
#include "engine/script_api.h"

/// Asks before the game quits: the back key opens a confirmation over a dark backdrop and
/// hides the scene's buttons; yes quits, no closes it and brings back the buttons it hid
/// (not those another pop-up keeps hidden).
class ExitPopUp : public engine::Script {
 public:
  SPUD_FIELD(engine::GameObject*, ExitPopBg);
  SPUD_FIELD(engine::GameObject*, blackTexture);
  SPUD_OPTIONAL(std::vector<engine::GameObject*>, arrayOfButtonsToHide);
  SPUD_OPTIONAL(engine::GameObject*, pp_Page);
  SPUD_FIELD(engine::AudioSource*, buttonAudioSource);
  SPUD_FIELD(engine::SoundClip, buttonClickSound);

  ExitPopUp();
  void start() override;
  void update() override;
  void YesButton();
  void NoButton();
  /// Asks whether to quit, as the back key does (the menu's power button).
  void Open();

 private:
  std::vector<engine::GameObject*> hidden_;
};
