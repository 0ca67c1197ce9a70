#include "game/ads/rate_us_script.h"

#include "game/ads/internet.h"
#include "game/ads/store_link.h"
#include "game/parents/parental_gate.h"
#include "game/stations/frying/fry_chips_and_add_flavour.h"

using namespace engine;

RateUsScript::RateUsScript() {
  operation("rateUsButton", [this] { rateUsButton(); });
  operation("WillRateUsLaterButton", [this] { WillRateUsLaterButton(); });
}

void RateUsScript::onDestroy() {
  if (instance == this) instance = nullptr;
}

void RateUsScript::start() {
  if (!isCounterBased) return;
  // With the default 4, "later" makes the next four counted starts bring the counter to 3, 2, 1,
  // 0, and the fifth asks. Without internet the counter stays 0, so the next start tries again.
  if (iterationCounter != 0 || rateUsPressed) iterationCounter -= 1;
  else ShowRateUsPopUp();
}

void RateUsScript::ShowRateUsPopUp() {
  if (Prefs::getInt("IsWeRated") != 0 || !internetReachable() || World::current().leaving()) return;
  blackTexture->catchesInput = true;
  FryChipsAndAddFlavour::isRateUsActive = true;
  startSequence(darkenAndAsk());
}

Task RateUsScript::darkenAndAsk() {
  co_await tweens().color(blackTexture->gameObject(), {1, 1, 1, 0.5f}, 0.5f);
  // A scene change begun while the veil darkened: no prompt freezes a scene on its way out.
  if (World::current().leaving()) {
    HideRateUs();
    co_return;
  }
  rateUsPopUp->setActive(true);
  Time::setTimeScale(0);
}

// Leaves the time scale alone: both callers set it back to 1 first.
void RateUsScript::HideRateUs() {
  blackTexture->catchesInput = false;
  tweens().color(blackTexture->gameObject(), {1, 1, 1, 0}, 0.5f);
  rateUsPopUp->setActive(false);
  FryChipsAndAddFlavour::isRateUsActive = false;
}

// The store opens only behind the parental gate; a gate closed or failed leaves the prompt
// up as it was, and "Later" is still there.
void RateUsScript::rateUsButton() {
  if (!ParentalGate::instance) {
    Log::error("no parental gate in \"" + World::current().sceneName() + "\": the store stays closed");
    return;
  }
  ParentalGate::instance->ask([this] {
    Time::setTimeScale(1);
    Prefs::setInt("IsWeRated", 1);
    Engine::current().platform().openUrl(storePage(rateUsLink));
    rateUsPressed = true;
    HideRateUs();
  });
}

void RateUsScript::WillRateUsLaterButton() {
  Time::setTimeScale(1);
  iterationCounter = afterHowMuchIteration;
  HideRateUs();
}
