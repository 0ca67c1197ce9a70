#pragma once
#include "engine/script_api.h"
#include "game/flow/run_static.h"

/// Asks now and then for a rating in the store: on the first counted scene start of a
/// run and, after "later", again after a set number of counted starts; never again once
/// the player has pressed rate. The game waits behind a darkened veil while it is up.
class RateUsScript : public engine::Script {
 public:
  static inline RateUsScript* instance = nullptr;

  SPUD_FIELD(engine::UIImage*, blackTexture);
  SPUD_FIELD(engine::GameObject*, rateUsPopUp);
  SPUD_OPTIONAL(bool, isCounterBased, false);
  SPUD_OPTIONAL(int, afterHowMuchIteration, 4);
  SPUD_OPTIONAL(std::string, rateUsLink);

  SPUD_RUN_STATIC(int, iterationCounter, 0);
  SPUD_RUN_STATIC(bool, rateUsPressed, false);

  RateUsScript();
  void init() override { instance = this; }
  void onDestroy() override;
  void start() override;

  void rateUsButton();
  void WillRateUsLaterButton();
  void ShowRateUsPopUp();
  void HideRateUs();

 private:
  /// The veil darkens, then the prompt comes up and the game stands still.
  engine::Task darkenAndAsk();
};
