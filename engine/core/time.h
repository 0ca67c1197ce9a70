#pragma once

namespace engine {

/// Frame time as the loop hands it out. All game time comes from here, never from a clock.
class Time {
 public:
  /// Scaled duration of this frame in seconds (0 while the time scale is 0).
  static float deltaTime();
  /// Unscaled duration of this frame in seconds.
  static float realDelta();
  static float timeScale();
  /// Sets the time scale; 0 freezes waits, tweens, animations, physics and particles.
  static void setTimeScale(float scale);
  /// Unscaled seconds since the engine started.
  static double realTime();
  /// Scaled seconds since the engine started.
  static double time();
  /// Frames run so far.
  static long frameCount();

  // The loop's side.
  static void reset();
  static void beginFrame(float unscaledDt);
  /// Longest frame allowed, a third of a second by default; 0 lifts the cap.
  static void setMaxFrame(float seconds);
  static float maxFrame();
};

}  // namespace engine
