#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_clip.h"
#include "engine/core/live_count.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

class World;

/// Plays animation clips on its object, one named state at a time, on scaled time.
/// It poses the object relative to the pose it finds each frame (see AnimClip), so other
/// movers (tweens, drags, physics) and the animation add up. Switched off it holds the pose
/// it has; switched on again it goes on from there. On a hidden object it waits.
class Animator : public Component, public LiveCount<Animator> {
 public:
  using Component::Component;
  bool enabled = true;
  /// Playback rate, 1 = as authored; 0 or more.
  float speed = 1.0f;

  /// Adds (or replaces) a state; the first state added is the one that plays at start.
  void addState(const std::string& name, std::shared_ptr<const AnimClip> clip);
  /// Whether a state of that name was added.
  bool hasState(const std::string& name) const;
  /// Starts a state by name from its beginning; a state that is already running goes on.
  /// An unknown name is logged and changes nothing.
  void play(const std::string& state);
  /// The current state's name ("" without states).
  const std::string& state() const;
  /// Seconds into the current state (within its loop).
  float stateTime() const { return time_; }
  /// A state that plays once has reached its end (and holds its last pose).
  bool finished() const { return finished_; }
  /// Its next frame would pose the object anew: a state runs, not finished, at a speed.
  bool moving() const { return enabled && current_ >= 0 && !finished_ && speed > 0; }

  // The engine's side.
  /// Advances by `dt` seconds, poses the object and appends the operations that the
  /// events passed on the way call.
  void advance(float dt, std::vector<std::string>& calls);
  /// Calls an event's operation on the scripts of the object; warns once when none has it.
  void raise(const std::string& call);

 private:
  struct State {
    std::string name;
    std::shared_ptr<const AnimClip> clip;
  };
  void pose(const AnimClip& c, float t);
  std::vector<State> states_;
  std::vector<std::string> unheard_;
  int current_ = -1;
  float time_ = 0;
  bool fresh_ = true, finished_ = false;
  // What this animator has added to the pose, to take off again before the next frame.
  float addedTurn_ = 0;
  Vec2 addedOffset_{0, 0}, factor_{1, 1};
  Vec2 baseScale_{1, 1}, writtenScale_{1, 1};
  bool wroteScale_ = false;
};

/// Advances every switched-on animator of an active object by `dt` seconds of scaled
/// time, then raises the events they passed, in object order.
void advanceAnimations(World& world, float dt);

}  // namespace engine
