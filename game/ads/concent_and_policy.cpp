#include "game/ads/concent_and_policy.h"

#include "game/flow/game_manager.h"

ConcentAndPolicy::ConcentAndPolicy() {
  operation("Accept", [this] { Accept(); });
  operation("Decline", [this] { Decline(); });
  operation("ShowPrivacy", [this] { ShowPrivacy(); });
  operation("PrivacyOkay", [this] { PrivacyOkay(); });
}

void ConcentAndPolicy::start() {
  if (engine::Prefs::getIn("ConsentSet", 0, 1)) {
    GameManager::startAdsOnceAnswered();
    consentPanel->setActive(false);
  } else {
    consentPanel->setActive(true);
  }
}

void ConcentAndPolicy::answer(int consent) {
  engine::Prefs::setInt("ConsentSet", consent);
  consentPanel->setActive(false);
  // The privacy pop-up may still be waiting for its answer: that one starts them then.
  GameManager::startAdsOnceAnswered();
}

void ConcentAndPolicy::Accept() { answer(1); }

// A "no" still shows ads, only never personalised ones.
void ConcentAndPolicy::Decline() { answer(0); }

void ConcentAndPolicy::ShowPrivacy() {
  if (privacyPanel) privacyPanel->setActive(true);
}

void ConcentAndPolicy::PrivacyOkay() {
  if (privacyPanel) privacyPanel->setActive(false);
}
