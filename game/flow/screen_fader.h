#pragma once
#include "engine/script_api.h"

/// The full-screen fade of every scene: starts covered and uncovers; sceneLoaded(1) covers.
class ScreenFader : public engine::Script {
 public:
  static inline ScreenFader* instance = nullptr;

  SPUD_FIELD(engine::ArtRef, FadingTexture);
  SPUD_OPTIONAL(float, FadingSpeed, 0.8f);

  float a = 1.0f;
  int Depth = -1000;
  int FadingDirection = -1;

  void init() override { instance = this; }
  void onDestroy() override;
  /// The overlay pass: advance the opacity and draw the texture over the whole screen.
  void onOverlay() override;
  /// -1 uncovers, +1 covers.
  void sceneLoaded(int direction) { FadingDirection = direction; }
};
