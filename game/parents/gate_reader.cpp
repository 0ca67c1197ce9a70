/*
 * Turns the gate's question back into digits by comparing each word with the catalogue's number
 * words.
 */
#include "game/parents/gate_reader.h"

#include <cctype>
#include <sstream>

#include "engine/core/text_catalogue.h"
#include "game/parents/parental_gate.h"

namespace {

// Lower case for the ASCII letters; other letters ("ü", "é") are written lower case already.
std::string lower(const std::string& s) {
  std::string out;
  // The cast keeps bytes of non-ASCII letters from reaching tolower as negative values, which is
  // undefined.
  for (char c : s) out += char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::vector<int> readGateQuestion(const std::string& question) {
  std::vector<int> digits;
  std::string spaced = question;
  // Without this "seven," would not match "seven"; words that name no digit are skipped.
  for (char& c : spaced)
    if (c == ',' || c == '.' || c == ':') c = ' ';
  std::istringstream in(spaced);
  std::string word;
  while (in >> word)
    for (int d = 0; d < 10; ++d)
      if (lower(word) == lower(engine::TextCatalogue::lookup(ParentalGate::kWords[d]))) digits.push_back(d);
  return digits;
}

std::string gateKeyPath(int digit) { return "ParentalGate/Veil/Panel/Key" + std::to_string(digit); }
