/*
 * Lets the player open the factory stage or a locked chips style by watching a rewarded video.
 * start() reads the stored unlocks and wires each badge; a tap keeps its index in number, blocks
 * the badges and opens the question. Yes leads to ShowRewardedAd(), which ends in
 * RewardSuccessfull(), in RewardFailed() or in the no-internet note. The badges stay blocked while
 * the question or a note is up, so that number keeps naming the choice asked for; answering no or
 * closing a note frees them.
 */
#include "game/ads/rewarded_video_script.h"

#include "game/ads/internet.h"
#include "game/ads/mob_ads_network.h"
#include "game/rooms.h"

using namespace engine;

namespace {
void setAnimation(GameObject* o, bool on) {
  if (o && o->animator()) o->animator()->enabled = on;
}
void setClickable(GameObject* o, bool on) {
  if (o && o->button()) o->button()->interactable = on;
}
// The caption's picture: a sprite or a UI image.
void tint(GameObject* o, float alpha) {
  if (!o) return;
  if (o->sprite()) o->sprite()->tint = {1, 1, 1, alpha};
  if (o->uiImage()) o->uiImage()->color = {1, 1, 1, alpha};
}
}  // namespace

RewardedVideoScript::RewardedVideoScript() {
  operation("YesPressed", [this] { YesPressed(); });
  operation("NoPressed", [this] { NoPressed(); });
  operation("OKBtn", [this] { OKBtn(); });
  operation("OKButtonPressed", [this] { OKButtonPressed(); });
}

std::string RewardedVideoScript::keyOf(const GameObject* badge) {
  return badge && badge->parent() ? badge->parent()->name() : std::string();
}

void RewardedVideoScript::start() {
  for (size_t k = 0; k < videoAdButton.size(); ++k) {
    GameObject* b = videoAdButton[k];
    if (!b || !b->button()) continue;
    // k is captured by value, so each badge reports its own index. Null entries are skipped but
    // keep their place, which the matching index into levelText relies on.
    b->button()->onClick([this, k] { VideoAdButtonPressed(int(k)); });
    // The locked picture the badge sits on asks the badge's question too.
    if (GameObject* picture = b->parent(); picture && picture->button())
      picture->button()->onRefusedTap([this, b, k] {
        // A badge that is hidden, as after its unlock, or blocked by an open pop-up asks nothing
        // through its picture either.
        if (b->activeInTree() && b->button()->interactable) VideoAdButtonPressed(int(k));
      });
  }
  const std::string& scene = World::current().sceneName();
  if (scene == scenes::kStages) {
    bool open = Prefs::getInt("DoorUnlocked") == 1;
    showFactory(open);
    for (GameObject* b : videoAdButton)
      if (b) b->setActive(!open);
  } else if (scene == scenes::kChipsStyles) {
    for (size_t k = 0; k < videoAdButton.size(); ++k) {
      int stored = Prefs::getInt(keyOf(videoAdButton[k]));
      // A stored 1 shows the style open and 0 shows it locked; with another value the style keeps
      // the look the scene gave it.
      if (stored == 1 || stored == 0) showStyle(k, stored == 1);
    }
  }
}

void RewardedVideoScript::showFactory(bool open) {
  if (factoryTitle && factoryTitle->sprite()) factoryTitle->sprite()->tint = {1, 1, 1, open ? 1.0f : 0.0f};
  setAnimation(factoryTitle, open);
  setClickable(factoryButton, open);
}

void RewardedVideoScript::showStyle(size_t k, bool open) {
  GameObject* badge = videoAdButton[k];
  if (badge) badge->setActive(!open);
  GameObject* style = badge ? badge->parent() : nullptr;
  setClickable(style, open);
  setAnimation(style, open);
  // levelText runs parallel to videoAdButton but may be shorter: with three badges and two
  // captions, style 2 changes without a caption.
  GameObject* caption = k < levelText.size() ? levelText[k] : nullptr;
  setAnimation(caption, open);
  tint(caption, open ? 1.0f : 0.5f);
}

void RewardedVideoScript::setBadgesClickable(bool on) {
  for (GameObject* b : videoAdButton) setClickable(b, on);
}

void RewardedVideoScript::VideoAdButtonPressed(int index) {
  setBadgesClickable(false);
  number = index;
  videoAdPopUp->setActive(true);
}

void RewardedVideoScript::YesPressed() { ShowRewardedAd(); }

std::string RewardedVideoScript::rewardKey() const {
  if (number < 0 || size_t(number) >= videoAdButton.size()) return {};
  const std::string& scene = World::current().sceneName();
  if (scene == scenes::kStages) return "DoorUnlocked";
  if (scene == scenes::kChipsStyles) return keyOf(videoAdButton[size_t(number)]);
  return {};
}

void RewardedVideoScript::ShowRewardedAd() {
  // A video begun now would end in another scene.
  if (World::current().leaving()) return;
  if (internetReachable() && MobAdsNetwork::instance) {
    // The service outlives this scene: a video still running when the scene goes stores
    // its reward all the same, and calls nothing else back into the scene gone.
    auto showUnlock = whileAlive([this] { RewardSuccessfull(); });
    // The key is worked out now, while the scene and number still name the choice, and is copied
    // into the callback. The unlock is stored first and shown after, so it is kept even when
    // showUnlock has no scene left to act on; an empty key stores nothing.
    MobAdsNetwork::instance->ShowRewardedAd(
        [key = rewardKey(), showUnlock] {
          if (!key.empty()) Prefs::setInt(key, 1);
          showUnlock();
        },
        whileAlive([this] { RewardFailed(); }));
    return;
  }
  videoAdPopUp->setActive(false);
  NoInternetPopUp->setActive(true);
}

void RewardedVideoScript::NoPressed() {
  videoAdPopUp->setActive(false);
  setBadgesClickable(true);
}

void RewardedVideoScript::RewardSuccessfull() {
  videoAdPopUp->setActive(false);
  const std::string& scene = World::current().sceneName();
  if (number < 0 || size_t(number) >= videoAdButton.size()) return;
  GameObject* badge = videoAdButton[size_t(number)];
  if (scene == scenes::kStages) {
    showFactory(true);
    if (badge) badge->setActive(false);
  } else if (scene == scenes::kChipsStyles) {
    showStyle(size_t(number), true);
    // The pressed badge is hidden by now, so only the others, blocked when the question opened,
    // become clickable again: with number 1 of three, badges 0 and 2.
    for (GameObject* b : videoAdButton)
      if (b && b != badge) setClickable(b, true);
  }
}

void RewardedVideoScript::RewardFailed() {
  videoAdPopUp->setActive(false);
  if (!World::current().leaving()) RewardedVideoNotAvailablePopUp->setActive(true);
}

void RewardedVideoScript::OKBtn() {
  RewardedVideoNotAvailablePopUp->setActive(false);
  setBadgesClickable(true);
}

void RewardedVideoScript::OKButtonPressed() {
  NoInternetPopUp->setActive(false);
  setBadgesClickable(true);
}
