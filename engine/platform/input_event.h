#pragma once
#include <cstdint>

#include "engine/math/vec.h"

namespace engine {

/// What a backend reports; positions in screen pixels (origin top-left, y down). Each
/// finger on a touch screen has its own id while it is down; the mouse is kMouse.
struct InputEvent {
  enum class Kind { PointerDown, PointerUp, PointerMove, BackDown, BackUp, Quit };
  static constexpr int64_t kMouse = -1;
  Kind kind;
  Vec2 pos;
  int64_t finger = kMouse;
};

}  // namespace engine
