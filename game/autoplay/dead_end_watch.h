#pragma once
#include <string>
#include <vector>

namespace engine {
class Engine;
}

/// What every player checks after each frame: the game never leaves a child without a
/// way on. Within a few seconds either the scene moves on by itself or something on
/// screen answers a press. A loading screen unfinished after 10 s (not counting an ad in
/// front), time frozen for 3 s with no control to press, or a pop-up that opens under
/// another one is a dead end, named with its scene and frame.
class DeadEndWatch {
 public:
  static constexpr double kLoadingLimit = 10.0;  ///< real seconds a loading screen may take
  static constexpr double kFrozenLimit = 3.0;    ///< real seconds time may stand without a control

  /// Call after every frame; empty while all is well, else the dead end found.
  std::string afterFrame(engine::Engine& eng);
  long frames() const { return frames_; }

 private:
  std::string fail(const std::string& scene, const std::string& what) const;
  long frames_ = 0;
  std::string scene_;
  double loading_ = 0, frozen_ = 0;
  std::vector<std::string> popUps_;  ///< open last frame, bottom first
  bool adInFront_ = false;
};
