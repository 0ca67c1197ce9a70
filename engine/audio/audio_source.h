#pragma once
#include <string>

#include "engine/platform/interfaces.h"
#include "engine/scene/component.h"

namespace engine {

/// A sound clip reference: "room/name" under the game's files, without extension.
struct SoundClip {
  std::string path;
  /// No clip: playing it plays nothing.
  bool empty() const { return path.empty(); }
  bool operator==(const SoundClip&) const = default;
};

/// Plays one clip on its own voice (optionally looping) and any number of one-shots, through
/// the engine's mixer, on real time (sound goes on while the time scale is 0). A source with
/// `playOnStart` starts when its scene starts; a source that goes away stops its voice.
class AudioSource : public Component {
 public:
  explicit AudioSource(GameObject& owner) : Component(owner) {}
  ~AudioSource() override;
  SoundClip clip;
  bool loop = false;
  bool playOnStart = false;
  /// The mixer bus of its voice and its one-shots.
  Bus bus = Bus::Effects;

  /// 0 (silent) to 1; a voice that is playing changes at once (one-shots keep theirs).
  float volume() const { return volume_; }
  void setVolume(float v);
  /// Plays `clip` from its start on this source's voice, replacing what the voice played.
  void play();
  /// Stops the voice (nothing when silent); one-shots play on.
  void stop();
  /// The voice is playing (a one-shot does not count).
  bool isPlaying() const;
  /// Plays a clip once at volume × `volumeScale`; it never cuts the voice or other one-shots.
  void playOneShot(const SoundClip& c, float volumeScale = 1.0f);
  /// The mixer's name for this source's voice, unique for the run.
  int sourceId() const { return id_; }

 private:
  static inline int lastId_ = 0;
  int id_ = ++lastId_;
  float volume_ = 1.0f;
  bool voiced_ = false;
};

}  // namespace engine
