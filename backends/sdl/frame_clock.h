#pragma once
#include <cstdint>

namespace sdl {

/// Real time for the window's loop, from SDL's high-resolution counter.
class FrameClock {
 public:
  FrameClock();
  /// Seconds since the clock was made.
  double seconds() const;
  /// Seconds since the last tick (or since the clock was made).
  float tick();
  /// Sleeps until `frameSeconds` have passed since the last tick, for loops without vsync.
  void waitUntilNext(double frameSeconds) const;

 private:
  uint64_t start_, last_;
  double perSecond_;
};

}  // namespace sdl
