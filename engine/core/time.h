#pragma once

namespace engine {

/// Frame time as the loop hands it out. All game time comes from here, never from a clock.
class Time {
 public:
  /// Scaled duration of this frame in seconds (0 while the time scale is 0).
  static float deltaTime();
  /// Unscaled duration of this frame in seconds.
  static float realDelta();
  /// The factor from real to game time: 1 by default, 0 while the game is frozen.
  static float timeScale();
  /// Sets the time scale from the next frame on (below 0 counts as 0); 0 freezes waits,
  /// tweens, animations, physics and particles.
  static void setTimeScale(float scale);
  /// Unscaled seconds since the engine started.
  static double realTime();
  /// Scaled seconds since the engine started.
  static double time();
  /// Frames run so far.
  static long frameCount();

  // The loop's side.
  /// Back to frame 0 at time 0, scale 1 and the default cap, as a session starts.
  static void reset();
  /// Starts a frame `unscaledDt` seconds after the last, cut to the cap (below 0 counts as
  /// 0); the loop calls it once per frame, before anything reads the clocks.
  static void beginFrame(float unscaledDt);
  /// Longest frame allowed, a third of a second by default; 0 lifts the cap.
  static void setMaxFrame(float seconds);
  /// The cap in seconds (0: none).
  static float maxFrame();
};

}  // namespace engine
