#pragma once
#include "engine/engine.h"

/// Whether the device can reach the internet now (no engine: no).
inline bool internetReachable() {
  return engine::Engine::exists() && engine::Engine::current().platform().internetReachable();
}
