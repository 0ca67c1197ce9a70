#pragma once
#include <string>

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

/// A UI picture or plain panel, drawn after every sprite, in hierarchy order.
/// UI lives in world units like everything else; `size` is at scale 1.
class UIImage : public Component {
 public:
  using Component::Component;
  std::string art;  ///< optional art reference; empty draws a rounded panel of `color`
  Vec2 size{1, 1};
  Color color;
  float fill = 1.0f;          ///< 0..1, shown from the left edge
  bool catchesInput = false;  ///< a press on it belongs to the UI (see Input)
  /// Where it is drawn, in world units; empty while its object is not active.
  Bounds rect() const;
};

}  // namespace engine
