/*
 * Holds the frame clock as process-wide values: beginFrame advances them, and the getters return
 * the same figures until it runs again.
 */
#include "engine/core/time.h"

namespace engine {
namespace {
float gDt = 0, gUnscaled = 0, gScale = 1, gMax = 1.0f / 3.0f;
double gReal = 0, gScaledTotal = 0;
long gFrames = 0;
}  // namespace

float Time::deltaTime() { return gDt; }
float Time::realDelta() { return gUnscaled; }
float Time::timeScale() { return gScale; }
void Time::setTimeScale(float scale) { gScale = scale < 0 ? 0 : scale; }
double Time::realTime() { return gReal; }
double Time::time() { return gScaledTotal; }
long Time::frameCount() { return gFrames; }
void Time::setMaxFrame(float seconds) { gMax = seconds; }
float Time::maxFrame() { return gMax; }

void Time::reset() {
  gDt = gUnscaled = 0;
  gScale = 1;
  gReal = gScaledTotal = 0;
  gFrames = 0;
  gMax = 1.0f / 3.0f;
}

void Time::beginFrame(float unscaledDt) {
  if (unscaledDt < 0) unscaledDt = 0;
  // Capped before scaling, so real time is held back too: with the default cap, a 2 s stall at
  // scale 0.5 adds 1/3 s real and 1/6 s scaled.
  if (gMax > 0 && unscaledDt > gMax) unscaledDt = gMax;
  gUnscaled = unscaledDt;
  gDt = unscaledDt * gScale;
  gReal += gUnscaled;
  gScaledTotal += gDt;
  ++gFrames;
}

}  // namespace engine
