#pragma once
// A grown-up's hands at the parental gate, for tests that go past it.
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

}  // namespace test
