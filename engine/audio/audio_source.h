#pragma once
#include <string>

#include "engine/scene/component.h"

namespace engine {

/// A sound clip reference: "room/name" under the game's files, without extension.
struct SoundClip {
  std::string path;
  bool empty() const { return path.empty(); }
  bool operator==(const SoundClip&) const = default;
};

/// Plays one clip (optionally looping) and any number of one-shots.
class AudioSource : public Component {
 public:
  using Component::Component;
  SoundClip clip;
  bool loop = false;
  float volume = 1.0f;
  bool playOnAwake = false;
};

}  // namespace engine
