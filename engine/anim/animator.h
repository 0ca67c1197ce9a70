#pragma once
#include <string>

#include "engine/scene/component.h"

namespace engine {

/// Plays animation clips on its object. Switched off, it holds the pose it has.
class Animator : public Component {
 public:
  using Component::Component;
  bool enabled = true;
  std::string clip;
};

}  // namespace engine
