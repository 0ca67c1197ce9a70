#pragma once

namespace engine {

/// Easing curves; QuadOut is the default of every tween.
enum class Ease { Linear, QuadIn, QuadOut, QuadInOut, SineInOut, BackOut };
/// The eased progress at t (0..1, clamped): 0 at 0 and 1 at 1; BackOut overshoots 1 on
/// the way.
float applyEase(Ease e, float t);

}  // namespace engine
