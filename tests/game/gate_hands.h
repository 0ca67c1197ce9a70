#pragma once
// A grown-up's hands at the parental gate, for tests that go past it.
#include "engine/core/prefs.h"
#include "game/parents/gate_reader.h"
#include "game/parents/parental_gate.h"
#include "tests/harness/harness.h"

namespace test {

/// Reads the question and taps its digits; true when the gate let the grown-up through.
inline bool answerGate(Harness& h) {
  ParentalGate* gate = ParentalGate::instance;
  if (!gate || !gate->isOpen()) return false;
  for (int d : readGateQuestion(gate->question->text))
    if (!h.click(gateKeyPath(d))) return false;
  return !gate->isOpen();
}

/// The main menu with its first-launch questions answered (no personalised ads), and the
/// grown-ups' corner opened past the gate; true when the corner is reached.
inline bool openCornerPastTheGate(Harness& h) {
  engine::Prefs::setInt("Consent", 1);
  engine::Prefs::setInt("ConsentSet", 0);
  if (!h.load("1. MainMenu Scene")) return false;
  h.run(4.0f);
  return h.click("GrownUpsButton") && answerGate(h);
}

}  // namespace test
