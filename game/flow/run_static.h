#pragma once
#include <vector>

/// Puts one run static back to its declared value; every one made is kept for resetAll().
class RunStaticReset {
 public:
  using Reset = void (*)();
  explicit RunStaticReset(Reset reset) { all().push_back(reset); }
  /// Every run static back to its declared value (resetRunStatics: a new run, a new test).
  static void resetAll() {
    for (Reset reset : all()) reset();
  }

 private:
  static std::vector<Reset>& all() {
    static std::vector<Reset> resets;
    return resets;
  }
};

/// A static field that outlives scene loads, declared once with the value it has as every
/// run starts: `SPUD_RUN_STATIC(bool, full, false);`. It reads and writes as a plain static.
// clang-format off
#define SPUD_RUN_STATIC(Type, name, ...) \
  static inline Type name{__VA_ARGS__};  \
  static inline RunStaticReset name##Reset_{[] { name = decltype(name){__VA_ARGS__}; }}
// clang-format on
