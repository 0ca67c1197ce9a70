/*
 * Holds the one input snapshot that the static accessors read, and cuts the queue of backend
 * events into frames. The queue remembers the held state and position between frames, so a frame
 * without events still reports them.
 */
#include "engine/input/input.h"

namespace engine {
namespace detail {
InputState& inputState() {
  static InputState s;
  return s;
}
}  // namespace detail

using detail::inputState;
bool Input::pointerDown() { return inputState().down; }
bool Input::pointerUp() { return inputState().up; }
bool Input::pointerHeld() { return inputState().held; }
Vec2 Input::pointerScreen() { return inputState().screen; }
Vec3 Input::pointerWorld() { return inputState().world; }
bool Input::backDown() { return inputState().backDown; }
bool Input::backHeld() { return inputState().backHeld; }
bool Input::multiTouch() { return inputState().multiTouch; }
void Input::setMultiTouch(bool on) { inputState().multiTouch = on; }
bool Input::cursorVisible() { return inputState().cursorVisible; }
void Input::setCursorVisible(bool on) { inputState().cursorVisible = on; }

// A queued press and release come out as two frames: the first has down and held set and stops at
// the release, the second has up set and held clear. An event that has to wait also holds back
// everything behind it, which keeps the order.
InputQueue::Frame InputQueue::next() {
  Frame f;
  bool pointerDone = false, backDone = false;
  // Walk the queue in order; stop at the second transition of a kind so it waits a frame.
  while (!pending_.empty()) {
    const InputEvent& e = pending_.front();
    using K = InputEvent::Kind;
    if (e.kind == K::PointerDown || e.kind == K::PointerUp) {
      if (pointerDone) break;
      bool down = e.kind == K::PointerDown;
      // A repeated press or release is no transition: it only updates the position and does not
      // use up the frame.
      if (down != held_) {
        held_ = down;
        (down ? f.down : f.up) = true;
        pointerDone = true;
      }
      pos_ = e.pos;
    } else if (e.kind == K::PointerMove) {
      if (pointerDone) break;  // keep later moves with the frame of the next transition
      pos_ = e.pos;
    } else if (e.kind == K::BackDown || e.kind == K::BackUp) {
      if (backDone) break;
      bool down = e.kind == K::BackDown;
      if (down != backHeld_) {
        backHeld_ = down;
        // A release of the back key shows only as backHeld turning false.
        if (down) f.backDown = true;
        backDone = true;
      }
    } else if (e.kind == K::Quit) {
      f.quit = true;
    }
    pending_.pop_front();
  }
  f.held = held_;
  f.pos = pos_;
  f.backHeld = backHeld_;
  return f;
}

}  // namespace engine
