/*
 * Lets a window loop sleep through a still picture, then makes up the time slept.
 */
#include "app/idle_loop.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace idle {

double waitAfter(const engine::Engine& eng, bool replaying) {
  if (eng.drewLastFrame() || replaying) return 0;
  double due = std::min(eng.nextDue(), kLongestWait);
  return due > kStep ? due : 0;
}

void wake(engine::Engine& eng, float dt) {
  // A wait of 0.25 s gives 15 steps: 14 through catchUp, the last through frame.
  int steps = std::max(1, int(std::lround(dt / kStep)));
  dt /= float(steps);
  for (int i = 1; i < steps; ++i) eng.catchUp(dt);
  eng.frame(dt);
}

}  // namespace idle
