#pragma once
#include "engine/script_api.h"

/// The user interface of a scene: decides the scene's banner and interstitial when it
/// starts (and, in the main menu, starts the ad service and runs the first-launch
/// privacy pop-up), makes every button press sound and sparkle, and cheers after it.
class UIEffectAndAdsScript : public engine::Script {
 public:
  SPUD_OPTIONAL(engine::GameObject*, personalizeObjectPopUp);
  SPUD_FIELD(std::vector<engine::GameObject*>, UIButtons);
  SPUD_OPTIONAL(std::vector<engine::GameObject*>, UIImage);
  SPUD_OPTIONAL(bool, showBannerAd, true);
  SPUD_OPTIONAL(bool, showConsoliAds, false);
  SPUD_FIELD(std::vector<engine::SoundClip>, audioClipList);
  SPUD_OPTIONAL(std::vector<engine::SoundClip>, cheerUpSounds);
  SPUD_FIELD(std::vector<engine::ParticleEmitter*>, effectPS);
  SPUD_OPTIONAL(engine::GameObject*, exitPopUp);
  SPUD_OPTIONAL(std::string, websiteLink);
  SPUD_OPTIONAL(engine::GameObject*, websiteButton);

  UIEffectAndAdsScript();
  void start() override;
  /// A scene that goes with the first-launch pop-up up leaves no sound muted behind it.
  void onDestroy() override;

  /// Every button of UIButtons runs this with its index when pressed.
  void PlaySound(int buttonIndex);
  void CheerSound();
  /// The first-launch pop-up's accept button.
  void PrivacyPolicyPopUpButtonPressed();
  /// Opens the pop-up again from the menu; time and sound stay as they are.
  void PrivacyPolicyButtonPressed();
  void WebsiteButtonPressed();

  engine::Task PlayCheerSound();
  /// The first-launch privacy pop-up: after 1 s, mutes and freezes the game behind it.
  engine::Task StopAnimations();

 private:
  void hideAllButtons();
  void showButtonsAgain();
  /// Sets every audio source but the music's and the sound manager's; mutes the rest.
  void setOtherVolumes(float volume, bool muted);

  std::vector<engine::AudioSource*> audios;
  std::vector<int> buttonsWhichAreFalse;
  bool muted_ = false;
};
