#pragma once
#include <cstdint>
#include <random>

namespace engine {

/// The game's one source of chance; seed it for repeatable runs.
class Random {
 public:
  static void seed(uint64_t s);
  /// Uniform integer in [lo, hi); an empty range returns lo.
  static int range(int lo, int hi);
  /// Uniform float in [lo, hi].
  static float range(float lo, float hi);
  static std::mt19937_64& generator();
};

}  // namespace engine
