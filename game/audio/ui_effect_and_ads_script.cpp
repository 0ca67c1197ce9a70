/*
 * Runs a scene's buttons and its ad settings, and in the main menu the privacy pop-up. start()
 * hooks each button to PlaySound(), hides the menu's buttons and, depending on the stored consent,
 * either shows them again or lets StopAnimations() bring up the pop-up with sound muted and time
 * stopped. PrivacyPolicyPopUpButtonPressed() stores the answer and sets the game going again.
 * hideAllButtons() and showButtonsAgain() share buttonsWhichAreFalse, so hiding has to come first.
 */
#include "game/audio/ui_effect_and_ads_script.h"

#include <algorithm>

#include "game/ads/internet.h"
#include "game/ads/mob_ads_network.h"
#include "game/audio/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/parents/parental_gate.h"
#include "game/rooms.h"

using namespace engine;

namespace {

// The music and the sound manager keep their voices while the rest is muted.
bool keepsItsVolume(const GameObject& o) {
  // Walks from the object itself up to its root, so a source nested at any depth below one of the
  // two names counts.
  for (const GameObject* p = &o; p; p = p->parent())
    if (p->name() == "BGMusic" || p->name() == "SoundManager") return true;
  return false;
}
}  // namespace

UIEffectAndAdsScript::UIEffectAndAdsScript() {
  operation("CheerSound", [this] { CheerSound(); });
  operation("PrivacyPolicyPopUpButtonPressed", [this] { PrivacyPolicyPopUpButtonPressed(); });
  operation("PrivacyPolicyButtonPressed", [this] { PrivacyPolicyButtonPressed(); });
  operation("WebsiteButtonPressed", [this] { WebsiteButtonPressed(); });
}

void UIEffectAndAdsScript::start() {
  const std::string& scene = World::current().sceneName();
  for (size_t k = 0; k < UIButtons.size(); ++k)
    if (GameObject* b = UIButtons[k]; b && b->button()) b->button()->onClick([this, k] { PlaySound(int(k)); });

  if (scene == scenes::kMainMenu) {
    // The player's answer under "ConsentSet" stays as it is: without one, the ad
    // service asks for non-personalised ads only.
    GameManager::startAdsOnceAnswered();
    hideAllButtons();
    int consent = Prefs::getIn("Consent", 0, 1).value_or(0);
    // A missing answer counts as 0: the buttons then stay hidden until the pop-up is accepted,
    // unless showPopUp is off.
    if (consent == 0) {
      if (GameManager::showPopUp) startSequence(StopAnimations());
      else showButtonsAgain();
    } else if (consent == 1) {
      showButtonsAgain();
    }
  }

  // Offline, showAds is false whatever the scene asks for.
  GameManager::showAds = internetReachable() ? showConsoliAds : false;

  if (GameManager::mobAdsInitialized) {
    if (!showBannerAd) GameManager::hideBannerAndRecord();
    else GameManager::showBannerIfHidden();
  }
}

void UIEffectAndAdsScript::hideAllButtons() {
  for (size_t k = 0; k < UIButtons.size(); ++k) {
    if (!UIButtons[k]) continue;
    // Noted before the next line hides it, as afterwards every button looks inactive: if button 3
    // was off from the start, showButtonsAgain() leaves it off.
    if (!UIButtons[k]->activeOwn()) buttonsWhichAreFalse.push_back(int(k));
    UIButtons[k]->setActive(false);
  }
}

void UIEffectAndAdsScript::showButtonsAgain() {
  for (size_t k = 0; k < UIButtons.size(); ++k) {
    bool stayHidden =
        std::find(buttonsWhichAreFalse.begin(), buttonsWhichAreFalse.end(), int(k)) != buttonsWhichAreFalse.end();
    if (UIButtons[k] && !stayHidden) UIButtons[k]->setActive(true);
  }
}

void UIEffectAndAdsScript::setOtherVolumes(float volume, bool muted) {
  audios.clear();
  std::vector<int> kept;
  World::current().forEachObject([&](GameObject& o) {
    if (!o.audio() || o.destroyed()) return;
    audios.push_back(o.audio());
    if (keepsItsVolume(o)) kept.push_back(o.audio()->sourceId());
    else o.audio()->setVolume(volume);
  });
  // One-shots carry their source's volume, which is 0 for the muted sources.
  kept.push_back(-1);
  // While muted, the mixer lets through the sources listed in kept; unmuting passes an empty list.
  if (Engine::exists()) Engine::current().mixer().setMutedExcept(muted ? kept : std::vector<int>{}, muted);
  muted_ = muted;
}

void UIEffectAndAdsScript::onDestroy() {
  // The mixer belongs to the engine and outlives the scene, so a mute left on would carry over
  // into the next one.
  if (muted_ && Engine::exists()) Engine::current().mixer().setMutedExcept({}, false);
}

Task UIEffectAndAdsScript::StopAnimations() {
  co_await wait(1.0f);
  // A grown-up answering the ads question at the gate finishes first: the note comes after.
  co_await until([] { return !(ParentalGate::instance && ParentalGate::instance->isOpen()); });
  // The menu is on its way out: the question waits for its next visit.
  if (World::current().leaving()) co_return;
  setOtherVolumes(0.0f, true);
  if (personalizeObjectPopUp) personalizeObjectPopUp->setActive(true);
  if (websiteButton) websiteButton->setActive(false);
  if (exitPopUp) exitPopUp->setActive(false);
  Time::setTimeScale(0);
}

void UIEffectAndAdsScript::PrivacyPolicyPopUpButtonPressed() {
  if (personalizeObjectPopUp) personalizeObjectPopUp->setActive(false);
  if (websiteButton) websiteButton->setActive(true);
  showButtonsAgain();
  if (exitPopUp) exitPopUp->setActive(true);
  Prefs::setInt("Consent", 1);
  Time::setTimeScale(1);
  setOtherVolumes(0.5f, false);
  if (World::current().sceneName() == scenes::kMainMenu) GameManager::startAdsOnceAnswered();
}

void UIEffectAndAdsScript::PrivacyPolicyButtonPressed() {
  hideAllButtons();
  if (personalizeObjectPopUp) personalizeObjectPopUp->setActive(true);
  if (exitPopUp) exitPopUp->setActive(false);
}

void UIEffectAndAdsScript::PlaySound(int buttonIndex) {
  if (buttonIndex < 0 || size_t(buttonIndex) >= UIButtons.size()) return;
  sounds::oneOf(audioClipList);
  GameObject* pressed = UIButtons[size_t(buttonIndex)];
  if (!effectPS.empty()) {
    ParticleEmitter* ps = effectPS[size_t(Random::range(0, int(effectPS.size())))];
    // The sparkle goes to the picture paired with the button, or to the button itself when UIImage
    // is too short: with two pictures, button 2 sparkles at its own place.
    GameObject* at = !UIImage.empty() && size_t(buttonIndex) < UIImage.size() ? UIImage[size_t(buttonIndex)] : pressed;
    if (ps && at) {
      ps->gameObject().setPosition(at->position());
      ps->play();
    }
  }
  // One press on a button with either tag blocks the whole list against a second press. Scales go
  // back to 1 for both; the main menu also stops its animators, while selection buttons are turned
  // back to rotation 0.
  if (pressed && (pressed->tag() == "Main Menu Button" || pressed->tag() == "Selection Button")) {
    bool mainMenu = pressed->tag() == "Main Menu Button";
    for (GameObject* b : UIButtons) {
      if (!b) continue;
      b->setLocalScale({1, 1});
      if (mainMenu && b->animator()) b->animator()->enabled = false;
      if (!mainMenu) b->setLocalRotation(0);
      if (b->button()) b->button()->interactable = false;
    }
  }
  // A button tagged "Ignore" still sounds and sparkles, but no cheer follows half a second later.
  if (!pressed || pressed->tag() != "Ignore") startSequence(PlayCheerSound());
  sounds::stopLoop();
}

Task UIEffectAndAdsScript::PlayCheerSound() {
  co_await wait(0.5f);
  CheerSound();
}

void UIEffectAndAdsScript::CheerSound() { sounds::oneOf(cheerUpSounds); }

void UIEffectAndAdsScript::WebsiteButtonPressed() { ParentalGate::openLink(websiteLink); }
