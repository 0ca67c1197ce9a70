/*
 * Splits the question at whitespace and looks each word up in the gate's own kWords, so reader and
 * gate share one vocabulary.
 */
#include "game/parents/gate_reader.h"

#include <cctype>
#include <sstream>

#include "game/parents/parental_gate.h"

std::vector<int> readGateQuestion(const std::string& question) {
  std::vector<int> digits;
  std::string word;
  std::istringstream in(question);
  while (in >> word) {
    std::string bare;
    // Dropping punctuation and case turns "Seven," into "seven", which gives 7; "Tap" matches no
    // number word and adds nothing.
    for (char c : word)
      if (std::isalpha(static_cast<unsigned char>(c))) bare += char(std::tolower(static_cast<unsigned char>(c)));
    for (int d = 0; d < 10; ++d)
      if (bare == ParentalGate::kWords[d]) digits.push_back(d);
  }
  return digits;
}

std::string gateKeyPath(int digit) { return "ParentalGate/Veil/Panel/Key" + std::to_string(digit); }
