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
class TweenManager {
 public:
  /// Moves to a world position.
  Tween& move(GameObject& o, Vec3 to, float seconds);
  Tween& moveLocal(GameObject& o, Vec3 to, float seconds);
  Tween& moveX(GameObject& o, float x, float seconds);
  Tween& moveY(GameObject& o, float y, float seconds);
  /// Adds `degrees` to the rotation over the duration (positive counter-clockwise).
  Tween& turnBy(GameObject& o, float degrees, float seconds);
  Tween& scale(GameObject& o, Vec2 to, float seconds);
  Tween& scaleY(GameObject& o, float to, float seconds);
  /// Fades the sprite tint, UI image or UI text alpha of the object.
  Tween& fade(GameObject& o, float alpha, float seconds);
  /// Colours the sprite tint (or UI image, UI text colour) of the object.
  Tween& color(GameObject& o, Color to, float seconds);
  /// A plain value; owner (may be null) ties its life to an object.
  Tween& value(GameObject* owner, float from, float to, float seconds, std::function<void(float)> set);
  /// Waits and then calls fn; a tween with nothing to animate.
  Tween& delayedCall(GameObject* owner, float seconds, std::function<void()> fn);

  void kill(const GameObject& o);
  void pause(const GameObject& o);
  void play(const GameObject& o);
  bool isTweening(const GameObject& o) const;
  void killAll();
  /// Ends the tweens tied to no object; they belong to the scene that made them.
  void killUnowned();
  /// Removes tweens whose object is dying (the world calls this before freeing objects).
  void forget(const GameObject& o) { kill(o); }
  size_t running() const;
  /// Real seconds until a tween next changes something at `timeScale`: 0 while one
  /// animates, the rest of the shortest delay, infinity when none runs (all paused, or time frozen).
  double nextDue(float timeScale) const;

  /// The frame step, in seconds of scaled time: tweens stand still while time is frozen.
  void advance(float scaledDt);

 private:
  Tween& add(GameObject* target, float seconds);
  std::vector<std::unique_ptr<Tween>> tweens_;
  int depth_ = 0;
};

}  // namespace engine
