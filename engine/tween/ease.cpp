/*
 * Maps linear progress to an eased curve; the clamp pins both ends, so the formulas see only
 * values between 0 and 1.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/math/vec.h"

namespace engine {

float applyEase(Ease e, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::QuadIn: return t * t;
    case Ease::QuadOut: return t * (2 - t);
    case Ease::QuadInOut: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::SineInOut: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::BackOut: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      float u = t - 1;
      // At t = 0.5, u is -0.5 and the result about 1.088, already past the end.
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

}  // namespace engine
