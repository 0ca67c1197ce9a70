/*
 * Turns SDL's performance counter into seconds; tick() moves the mark that waitUntilNext()
 * measures from, so the wait covers what is left of the frame.
 */
#include "backends/sdl/frame_clock.h"

#include <SDL2/SDL.h>

namespace sdl {

FrameClock::FrameClock()
    : start_(SDL_GetPerformanceCounter()), last_(start_), perSecond_(double(SDL_GetPerformanceFrequency())) {}

double FrameClock::seconds() const { return double(SDL_GetPerformanceCounter() - start_) / perSecond_; }

float FrameClock::tick() {
  uint64_t now = SDL_GetPerformanceCounter();
  float dt = float(double(now - last_) / perSecond_);
  last_ = now;
  return dt;
}

void FrameClock::waitUntilNext(double frameSeconds) const {
  double left = frameSeconds - double(SDL_GetPerformanceCounter() - last_) / perSecond_;
  // The cast drops fractions of a millisecond: 0.0057 s left asks for 5 ms.
  if (left > 0.001) SDL_Delay(Uint32(left * 1000));
}

}  // namespace sdl
