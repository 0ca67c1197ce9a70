#include "game/flow/screen_fader.h"

#include <algorithm>

void ScreenFader::onDestroy() {
  if (instance == this) instance = nullptr;
}

void ScreenFader::onOverlay() {
  // Real time: a pop-up that freezes the game must not keep the veil of a fade half-way.
  a += float(FadingDirection) * FadingSpeed * engine::Time::realDelta();
  a = std::clamp(a, 0.0f, 1.0f);
  if (a <= 0) return;
  engine::DrawItem item;
  item.art = FadingTexture.path;
  // The unit square mapped onto the whole screen (0..1 both ways).
  item.xf = engine::Affine::trs({0.5f, 0.5f}, 0, {1, 1});
  item.color = {1, 1, 1, a};
  engine::World::current().addOverlay(std::move(item));
}
