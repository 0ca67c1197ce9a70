#pragma once
#include "engine/script_api.h"

/// Asks once whether ads may be personalised, keeps the answer under "ConsentSet" (1 yes,
/// 0 no) and starts the ad service once it is known; also opens the privacy text. "Yes"
/// asks the parental gate first; "no" is one tap.
class ConcentAndPolicy : public engine::Script {
 public:
  SPUD_FIELD(engine::GameObject*, consentPanel);
  SPUD_OPTIONAL(engine::GameObject*, privacyPanel);

  ConcentAndPolicy();
  void start() override;
  void Accept();
  void Decline();
  void ShowPrivacy();
  void PrivacyOkay();

 private:
  void answer(int consent);
};
