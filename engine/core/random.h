#pragma once
#include <cstdint>
#include <random>

namespace engine {

/// The game's one source of chance; seed it for repeatable runs.
class Random {
 public:
  /// Restarts the sequence: the same seed gives the same draws from here on.
  static void seed(uint64_t s);
  /// Uniform integer in [lo, hi); an empty range returns lo.
  static int range(int lo, int hi);
  /// Uniform float in [lo, hi].
  static float range(float lo, float hi);
  /// The generator itself, for a distribution of the caller's own or a seed of its own.
  static std::mt19937_64& generator();
};

}  // namespace engine
