#pragma once
#include "engine/math/vec.h"

namespace engine {

/// What a backend reports; positions in screen pixels (origin top-left, y down).
struct InputEvent {
  enum class Kind { PointerDown, PointerUp, PointerMove, BackDown, BackUp, Quit };
  Kind kind;
  Vec2 pos;
};

}  // namespace engine
