#pragma once
#include <string>

#include "engine/scene/component.h"

namespace engine {

/// A particle effect on its object: play starts it, stop lets live particles finish.
class ParticleEmitter : public Component {
 public:
  using Component::Component;
  std::string effect;
  bool playing = false;
  void play() { playing = true; }
  void stop() { playing = false; }
};

}  // namespace engine
