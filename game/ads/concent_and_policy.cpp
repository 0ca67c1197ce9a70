#include "game/ads/concent_and_policy.h"

#include "game/flow/game_manager.h"
#include "game/parents/parental_gate.h"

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

// Two taps of a child must not turn personalised ads on: "yes" is a grown-up's answer,
// behind the same gate as the corner; "no" stays one tap.
void ConcentAndPolicy::Accept() {
  if (!ParentalGate::instance) {
    engine::Log::error("no parental gate in \"" + engine::World::current().sceneName() +
                       "\": personalised ads stay off");
    return;
  }
  ParentalGate::instance->ask([this] { answer(1); });
}

// A "no" still shows ads, only never personalised ones.
void ConcentAndPolicy::Decline() { answer(0); }

void ConcentAndPolicy::ShowPrivacy() {
  if (privacyPanel) privacyPanel->setActive(true);
}

void ConcentAndPolicy::PrivacyOkay() {
  if (privacyPanel) privacyPanel->setActive(false);
}
