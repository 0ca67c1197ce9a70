#include "engine/input/input.h"

#include <algorithm>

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
void Input::keepPointer() {
  if (inputState().held) inputState().kept = true;
}
bool Input::cursorVisible() { return inputState().cursorVisible; }
void Input::setCursorVisible(bool on) { inputState().cursorVisible = on; }

InputQueue::Frame InputQueue::next() {
  Frame f;
  bool pointerDone = false, backDone = false;
  // Walk the queue in order; stop at the second transition of a kind so it waits a frame.
  while (!pending_.empty()) {
    const InputEvent& e = pending_.front();
    using K = InputEvent::Kind;
    const bool followed = held_ && e.finger == followed_;
    const bool isDown = std::find(down_.begin(), down_.end(), e.finger) != down_.end();
    if (e.kind == K::PointerDown) {
      // A finger already down, or one beside a followed press, is no transition.
      const bool takes = !isDown && (!held_ || !kept_);
      if (takes && pointerDone) break;
      if (!isDown) down_.push_back(e.finger);
      if (takes) {
        held_ = true;
        kept_ = false;
        followed_ = e.finger;
        pos_ = e.pos;
        f.down = pointerDone = true;
      }
    } else if (e.kind == K::PointerUp) {
      if (followed && pointerDone) break;
      down_.erase(std::remove(down_.begin(), down_.end(), e.finger), down_.end());
      if (followed) {
        held_ = kept_ = false;
        pos_ = e.pos;
        f.up = pointerDone = true;
      }
    } else if (e.kind == K::PointerMove) {
      if (followed && pointerDone) break;  // keep later moves with the frame of the next transition
      // The mouse moves with no button down too.
      if (followed || (!held_ && e.finger == InputEvent::kMouse)) pos_ = e.pos;
    } else if (e.kind == K::BackDown || e.kind == K::BackUp) {
      if (backDone) break;
      bool down = e.kind == K::BackDown;
      if (down != backHeld_) {
        backHeld_ = down;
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
