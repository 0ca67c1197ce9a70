#pragma once
#include <string>
#include <vector>

/// Reads the gate's question as a grown-up does: the digits its number words name, in
/// order ("Tap seven, two, five, one" is 7 2 5 1) in the language shown; empty when it
/// names none.
std::vector<int> readGateQuestion(const std::string& question);

/// The key of a digit on the gate's keypad, by object path.
std::string gateKeyPath(int digit);
