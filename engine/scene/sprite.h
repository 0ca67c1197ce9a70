#pragma once
#include <string>

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

/// A picture drawn in the world, centred on its object, `size` world units at scale 1.
class Sprite : public Component {
 public:
  using Component::Component;
  std::string art;  ///< art reference, "room/name"; empty draws nothing
  Vec2 size{1, 1};  ///< world units at scale 1 (the art's viewBox unless the scene says)
  Color tint;       ///< multiplies the art; alpha 0 is invisible
  bool flipY = false;
  bool visible = true;    ///< the renderer's switch; hiding the object hides it too
  bool backdrop = false;  ///< scenery, drawn on past the view on a wide screen
  int layer = 0;          ///< sorting layer: its place in Config::sortingLayers, drawn in that order
  int order = 0;

  /// The world-space box of the picture after its object's pose; empty when hidden.
  Bounds bounds() const;
  /// Moves the picture to the sorting layer of that name; an unknown name changes nothing.
  void setLayer(const std::string& name);
  /// Swaps the picture for another art reference, taking that art's size.
  void setArt(const std::string& ref);
};

}  // namespace engine
