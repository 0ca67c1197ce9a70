#pragma once
#include <vector>

namespace engine {

/// One key of a curve: a value at a time (seconds, or a fraction of a lifetime).
template <class T>
struct Key {
  float time;
  T value;
};

/// The curve's value at t: the end keys' values outside, `mix(a, b, u)` between two keys
/// (u from 0 to 1), `none` without keys. Keys are in time order.
template <class T, class Mix>
T sampleKeys(const std::vector<Key<T>>& k, float t, T none, Mix mix) {
  if (k.empty()) return none;
  if (t <= k.front().time) return k.front().value;
  if (t >= k.back().time) return k.back().value;
  size_t i = 1;
  while (k[i].time < t) ++i;
  const Key<T>&a = k[i - 1], &b = k[i];
  float span = b.time - a.time;
  return mix(a.value, b.value, span > 0 ? (t - a.time) / span : 1.0f);
}

}  // namespace engine
