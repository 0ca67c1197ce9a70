/*
 * Draws from one process-wide generator with a fixed starting seed, so unseeded runs repeat.
 */
#include "engine/core/random.h"

namespace engine {
namespace {
std::mt19937_64 gen{20261222};
}

void Random::seed(uint64_t s) { gen.seed(s); }
std::mt19937_64& Random::generator() { return gen; }

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  // The distribution includes both ends: range(0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(lo, hi - 1)(gen);
}

float Random::range(float lo, float hi) {
  if (hi <= lo) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(gen);
}

}  // namespace engine
