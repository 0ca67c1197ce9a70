#pragma once
#include "engine/script_api.h"

/// Choices that open after a rewarded video: the factory stage in the stage selection
/// (stored under "DoorUnlocked") and locked chips styles in the chips style selection
/// (stored under the name of the style button). Asks first, checks the internet, and
/// says so when no video can be shown.
class RewardedVideoScript : public engine::Script {
 public:
  SPUD_FIELD(std::vector<engine::GameObject*>, videoAdButton);
  SPUD_FIELD(engine::GameObject*, NoInternetPopUp);
  SPUD_FIELD(engine::GameObject*, RewardedVideoNotAvailablePopUp);
  SPUD_FIELD(engine::GameObject*, videoAdPopUp);
  SPUD_OPTIONAL(int, consoliIndex, 0);
  SPUD_OPTIONAL(engine::GameObject*, factoryTitle);
  SPUD_OPTIONAL(engine::GameObject*, factoryButton);
  SPUD_OPTIONAL(std::vector<engine::GameObject*>, levelText);

  RewardedVideoScript();
  void start() override;
  void VideoAdButtonPressed(int index);
  void YesPressed();
  void NoPressed();
  void OKBtn();
  void OKButtonPressed();
  void ShowRewardedAd();
  /// Shows the unlock earned (stored by then, whichever scene is up).
  void RewardSuccessfull();
  void RewardFailed();

 private:
  void setBadgesClickable(bool on);
  void showFactory(bool open);
  /// Style k as unlocked or locked: its badge, button, caption animation and tint.
  void showStyle(size_t k, bool open);
  static std::string keyOf(const engine::GameObject* badge);
  /// The key the asked-for choice is stored under (empty for none).
  std::string rewardKey() const;
  int number = 0;
};
