/*
 * Holds at most one waiting load per slot: online and failed set it with the time it may go, and
 * due hands it out and clears it.
 */
#include "game/ads/ad_retry.h"

#include <algorithm>

#include "engine/core/time.h"
#include "game/ads/internet.h"

bool AdRetry::online(Slot slot, int unit) {
  if (internetReachable()) return true;
  Waiting& w = of(slot);
  w.waiting = true;
  w.due = engine::Time::realTime();
  w.unit = unit;
  return false;
}

void AdRetry::failed(Slot slot, const std::string& unitId, int nextUnit) {
  // A unit with no entry starts at 1 s; failures in a row wait 1, 2, 4, 8, 16, 32 and then 60.
  double& wait = backoff_.try_emplace(unitId, 1.0).first->second;
  Waiting& w = of(slot);
  w.waiting = true;
  w.due = engine::Time::realTime() + wait;
  w.unit = nextUnit;
  wait = std::min(wait * 2, 60.0);
}

void AdRetry::loaded(Slot slot, const std::string& unitId) {
  backoff_.erase(unitId);
  of(slot).lastFailure.reset();
}

bool AdRetry::newFailure(Slot slot, const std::string& message) {
  std::optional<std::string>& last = of(slot).lastFailure;
  // An empty optional equals no string, so the first failure after a load is new.
  if (last == message) return false;
  last = message;
  return true;
}

std::optional<int> AdRetry::due(Slot slot) {
  Waiting& w = of(slot);
  if (!w.waiting || engine::Time::realTime() < w.due || !internetReachable()) return std::nullopt;
  w.waiting = false;
  return w.unit;
}
