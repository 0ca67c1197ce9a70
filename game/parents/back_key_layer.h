#pragma once
#include <vector>

#include "engine/scene/screen_layer.h"

/// A pop-up of the scene that, while it is open (takesAllInput), hears the back key before
/// every script, which then see none that frame. It draws nothing and leaves the pointer
/// to its buttons.
class BackKeyLayer : public engine::ScreenLayer {
 public:
  bool catchesPointer(engine::Vec2) const override { return false; }
  void pointer(bool, engine::Vec2) override {}
  void draw(std::vector<engine::DrawItem>&) const override {}
};
