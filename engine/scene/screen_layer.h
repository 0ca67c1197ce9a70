#pragma once
#include <vector>

#include "engine/platform/input_event.h"
#include "engine/render/draw_list.h"

namespace engine {

/// Something the engine draws over the whole game and that may take the pointer first,
/// such as an ad on screen. Positions are normalised screen coordinates, 0..1, y down.
class ScreenLayer {
 public:
  virtual ~ScreenLayer() = default;
  /// True when a press here belongs to this layer (a full-screen ad takes every press).
  virtual bool catchesPointer(Vec2 screen01) const = 0;
  /// A press or release of a gesture this layer caught.
  virtual void pointer(bool down, Vec2 screen01) = 0;
  /// Appends its items to those drawn over everything (DrawList::ads), once a frame.
  virtual void draw(std::vector<DrawItem>& out) const = 0;
  /// True while the layer takes all input: the scripts see no back key, the layer gets it.
  virtual bool takesAllInput() const { return false; }
  /// The back key went down while the layer takes all input.
  virtual void backPressed() {}
};

}  // namespace engine
