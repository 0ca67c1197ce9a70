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
  explicit AudioSource(GameObject& owner);
  ~AudioSource() override;
  SoundClip clip;
  bool loop = false;
  float volume = 1.0f;
  bool playOnAwake = false;

  /// Starts `clip` from the beginning, replacing what this source played.
  void play();
  void stop();
  /// Plays a clip once at volume × volumeScale on top of everything; cuts nothing.
  void playOneShot(const SoundClip& c, float volumeScale = 1.0f);
  bool isPlaying() const;
  /// The mixer's name for this source.
  int id() const { return id_; }

 private:
  int id_;
};

}  // namespace engine
