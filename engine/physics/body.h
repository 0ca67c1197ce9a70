#pragma once
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

/// A dynamic physics body (density 1, gravity). Filled in by the physics world.
class Body : public Component {
 public:
  using Component::Component;
  bool freezeX = false, freezeY = false, freezeRotation = false;
  float gravityScale = 1.0f;
};

}  // namespace engine
