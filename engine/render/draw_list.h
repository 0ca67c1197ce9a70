#pragma once
#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

/// One thing to draw. World items map the unit square [-0.5, 0.5]² through `xf` into
/// world units; screen items (overlay, ads) use normalised screen coordinates 0..1, y down.
struct DrawItem {
  enum class Kind { Art, Panel, Text, Particle };
  Kind kind = Kind::Art;
  std::string art;  ///< art reference for Art and Particle items
  Affine xf;        ///< unit square to world (or to screen for screen items)
  Color color;      ///< tint, alpha included
  bool flipY = false;
  float fill = 1.0f;    ///< horizontal fill from the left, for UI bars
  std::string text;     ///< for Text items; the text's height is the unit square's height
  float corner = 0.0f;  ///< corner radius of a Panel, in its height
  /// Scenery: drawn past the view on a wider or taller screen; one across the whole view
  /// goes on to the screen's edges, its edge pixels stretched where the art ends.
  bool backdrop = false;
  bool operator==(const DrawItem&) const = default;
};

/// A whole frame, ready for any renderer. The view is the play area; a screen of another
/// shape shows backdrop items past it, up to kWidestBleed (and kTallestBleed) of aspect.
constexpr float kWidestBleed = 21.0f / 9.0f, kTallestBleed = 4.0f / 3.0f;
struct DrawList {
  Vec2 cameraCenter;
  float halfHeight = 3.6f, aspect = 1.5f;
  Vec2 keptClear;  ///< screen pixels above and below the view kept for ads (Camera)
  Color background;
  std::vector<DrawItem> world;    ///< sprites by layer and order, then particles
  std::vector<DrawItem> ui;       ///< UI in hierarchy order, over the world
  std::vector<DrawItem> overlay;  ///< full-screen overlays (the fader), screen coordinates
  std::vector<DrawItem> ads;      ///< ads on screen, over everything, screen coordinates
  /// The same picture: a frame equal to the one on screen need not be drawn again.
  bool operator==(const DrawList&) const = default;
};

}  // namespace engine
