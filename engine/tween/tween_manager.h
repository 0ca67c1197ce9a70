#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/vec.h"
#include "engine/tween/tween.h"

namespace engine {

class GameObject;

/// Runs tweens of scene objects. Start values are taken when a tween begins (after its
/// delay). A tween whose object is destroyed ends silently, without its completion call.
/// The builders may be called at any time: a tween made by a script or a sequence takes
/// its first step in this frame's advance, one made by a completion call in the next.
/// Durations are seconds of scaled time; 0 jumps to the end in that first step. The returned tween lives until it ends:
/// set it up and await it at once, keep no reference.
class TweenManager {
 public:
  /// Moves to a world position.
  Tween& move(GameObject& o, Vec3 to, float seconds);
  /// Moves to a position in the parent's space.
  Tween& moveLocal(GameObject& o, Vec3 to, float seconds);
  /// Moves along world x (or y) alone, keeping the other coordinates as they are then.
  Tween& moveX(GameObject& o, float x, float seconds);
  Tween& moveY(GameObject& o, float y, float seconds);
  /// Adds `degrees` to the rotation over the duration (positive counter-clockwise); turns
  /// made meanwhile by others are kept.
  Tween& turnBy(GameObject& o, float degrees, float seconds);
  /// Scales to a local scale (or its y alone).
  Tween& scale(GameObject& o, Vec2 to, float seconds);
  Tween& scaleY(GameObject& o, float to, float seconds);
  /// Fades the sprite tint, UI image or UI text alpha (0..1) of the object; an object with
  /// none of them is left as it is.
  Tween& fade(GameObject& o, float alpha, float seconds);
  /// Colours the sprite tint (or UI image, UI text colour) of the object.
  Tween& color(GameObject& o, Color to, float seconds);
  /// A plain value; owner (may be null) ties its life to an object.
  Tween& value(GameObject* owner, float from, float to, float seconds, std::function<void(float)> set);
  /// Waits and then calls fn; a tween with nothing to animate.
  Tween& delayedCall(GameObject* owner, float seconds, std::function<void()> fn);

  /// Ends the object's tweens (and those it owns) where they are, without their
  /// completion calls; sequences awaiting them end too, at the frame's advance.
  void kill(const GameObject& o);
  /// Holds the object's tweens where they are (a paused tween never ends), until play.
  void pause(const GameObject& o);
  void play(const GameObject& o);
  /// Whether a tween of the object (or owned by it), paused or not, has not ended yet.
  bool isTweening(const GameObject& o) const;
  /// Ends every tween, as kill does (the world going).
  void killAll();
  /// Ends the tweens tied to no object; they belong to the scene that made them.
  void killUnowned();
  /// Removes tweens whose object is dying (the world calls this before freeing objects).
  void forget(const GameObject& o) { kill(o); }
  /// How many tweens have not ended, paused ones too (0 when none).
  size_t running() const;
  /// Real seconds until a tween next changes something at `timeScale`: 0 while one
  /// animates, the rest of the shortest delay, infinity when none runs (all paused, or time frozen).
  double nextDue(float timeScale) const;

  /// The frame step, once per frame, in seconds of scaled time: tweens stand still while
  /// time is frozen. Completion calls and awaiting sequences run inside it.
  void advance(float scaledDt);

 private:
  Tween& add(GameObject* target, float seconds);
  std::vector<std::unique_ptr<Tween>> tweens_;
  int depth_ = 0;
};

}  // namespace engine
