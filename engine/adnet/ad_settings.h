#pragma once
#include <cstdint>
#include <string>

namespace engine::adnet {

/// How the simulated ad network behaves: how long initialisation and loads take (real
/// seconds), the share of loads that are filled, the share of shows that fail, and the
/// seed of its own chance (apart from the game's, so ads never change a game's dice).
struct AdSettings {
  double latency = 0.3;
  double fill = 1.0;
  double failShow = 0.0;
  uint64_t seed = 1;

  /// Parses "latency=S,fill=F,fail-show=P,seed=N" (any subset, any order) over the
  /// current values; false with a message on an unknown key or a bad value.
  bool parse(const std::string& text, std::string& error);
};

}  // namespace engine::adnet
