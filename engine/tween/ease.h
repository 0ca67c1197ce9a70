#pragma once

namespace engine {

/// Easing curves; QuadOut is the default of every tween.
enum class Ease { Linear, QuadIn, QuadOut, QuadInOut, SineInOut, BackOut };
float applyEase(Ease e, float t);

}  // namespace engine
