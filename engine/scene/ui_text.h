#pragma once
#include <string>

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

/// A line of UI text centred on its object; `height` is the letter height in world units.
class UIText : public Component {
 public:
  using Component::Component;
  std::string text;
  float height = 0.4f;
  Color color{0.23f, 0.16f, 0.1f, 1};
};

}  // namespace engine
