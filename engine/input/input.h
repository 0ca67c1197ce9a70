#pragma once
#include <deque>
#include <vector>

#include "engine/math/vec.h"
#include "engine/platform/input_event.h"

namespace engine {

/// The frame's input snapshot, as the scene's scripts see it. A press that lands on UI
/// that catches the pointer (or on an ad) belongs to the UI for the whole gesture: the
/// scripts see no press, hold or release of it.
///
/// The pointer is one finger at a time. A finger resting on nothing (scenery) gives the
/// pointer up to the next finger that presses; a press on UI, an ad, an object with a
/// script, or one a script keeps (keepPointer) is followed until that finger lifts, and
/// other fingers are not heard meanwhile.
class Input {
 public:
  static bool pointerDown();  ///< went down this frame
  static bool pointerUp();    ///< came up this frame
  static bool pointerHeld();  ///< is down (also in the frame it went down)
  /// The pointer in screen pixels (origin top-left, y down), where it was last seen.
  static Vec2 pointerScreen();
  /// The pointer through the main camera, z = 0.
  static Vec3 pointerWorld();
  static bool backDown();  ///< the back key went down this frame
  static bool backHeld();  ///< the back key is down
  /// This press takes something (a carried object): follow its finger until it lifts.
  static void keepPointer();
  /// A cursor wish a script may leave; no backend reads it yet (nor calls the platform's
  /// setCursorVisible), so the cursor never hides.
  static bool cursorVisible();
  static void setCursorVisible(bool on);
};

/// The engine's side of input: queues backend events and turns them into frames with
/// at most one pointer transition each, so a quick tap is a press and then a release.
/// It follows one finger (see Input); a finger that takes the pointer over from one
/// resting on nothing is a press of its own, with no release of the other before it.
class InputQueue {
 public:
  /// Queues backend events for the frames to come, in order; any time between frames.
  void push(const InputEvent& e) { pending_.push_back(e); }
  void push(const std::vector<InputEvent>& es) { pending_.insert(pending_.end(), es.begin(), es.end()); }
  struct Frame {
    bool down = false, up = false, held = false;
    Vec2 pos;
    bool backDown = false, backHeld = false, quit = false;
  };
  /// Takes this frame's share of the queue.
  Frame next();
  /// Whether no event waits.
  bool empty() const { return pending_.empty(); }
  /// Drops the events that wait; the finger held stays held.
  void clear() { pending_.clear(); }
  /// Whether the followed finger's press took something; told after each frame.
  void keepFinger(bool kept) { kept_ = kept && held_; }

 private:
  std::deque<InputEvent> pending_;
  std::vector<int64_t> down_;  // every finger on the screen
  int64_t followed_ = 0;       // the finger the pointer is, while held_
  bool held_ = false, kept_ = false, backHeld_ = false;
  Vec2 pos_;
};

namespace detail {
/// The snapshot the scripts read this frame (written by the world).
struct InputState {
  bool down = false, up = false, held = false;
  Vec2 screen;
  Vec3 world;
  bool backDown = false, backHeld = false;
  bool kept = false;  ///< the press is followed until its finger lifts
  bool cursorVisible = true;
};
InputState& inputState();
}  // namespace detail

}  // namespace engine
