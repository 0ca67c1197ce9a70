/*
 * Turns taps into the touch calls of a drag through a small state machine. A press that lifts
 * without wandering leaves the object Held; the next press sends it Gliding, and one move and a
 * release at the goal end the carry. A press that wanders becomes an ordinary drag, and a press on
 * a stroke path plays the path by itself. During the simulated calls pointer_ holds the point the
 * station should read, and it is reset right after each one.
 */
#include "game/flow/easy_carry.h"

#include <algorithm>
#include <cmath>

#include "engine/script_api.h"
#include "game/flow/hint.h"
#include "game/flow/level_script.h"
#include "game/parents/settings.h"

using namespace engine;

namespace {
// A finger that wanders further than this while pressed is dragging after all.
constexpr float kDragSlop = 0.3f;
constexpr float kHeldScale = 1.15f;
constexpr float kGlideSpeed = 9.0f;  // world units per second
constexpr float kGlideMin = 0.25f, kGlideMax = 0.6f;
constexpr float kStrokeSpeed = 5.0f;

float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

bool EasyCarry::on() { return forced_ || Settings::on(Setting::EasyCarry); }

// Only crossing between Idle and another phase changes the shared count, so Held to Gliding adds
// 0. The destructor goes through here too, or busy() would stay true after a station is destroyed
// mid-carry.
void EasyCarry::setPhase(Phase p) {
  bool wasBusy = phase_ != Phase::Idle, isBusy = p != Phase::Idle;
  busyCount_ += int(isBusy) - int(wasBusy);
  phase_ = p;
}

void EasyCarry::update(LevelScript& s) {
  const bool down = Input::pointerDown(), up = Input::pointerUp(), held = Input::pointerHeld();
  const Vec2 at = Input::pointerWorld().xy();
  // The station may let go of the object itself (an action, a sequence): nothing is held.
  if (item_ && s.selectedItem != item_ && phase_ != Phase::Stroking) {
    // Must come before the phase changes, because hold(false) restores the scale only while the
    // phase is Held.
    hold(false);
    item_ = lands_ = nullptr;
    setPhase(held && !up ? Phase::WaitRelease : Phase::Idle);
  }
  switch (phase_) {
    case Phase::Idle:
      if (down) begin(s, at);
      else if (up) s.OnTouchEnded();
      else if (held) s.OnTouchMoved();
      break;
    case Phase::Pressed:
      if (up) {
        hold(true);
        setPhase(Phase::Held);
      } else if (length(at - pressAt_) > kDragSlop) {
        setPhase(Phase::Dragging);
        s.OnTouchMoved();
      } else {
        // The station is given the object's own place, not the finger's, so the object does not
        // jump to the finger before a drag is certain.
        moveAt(s, holdAt_);
      }
      break;
    case Phase::Dragging:
      if (up) {
        s.OnTouchEnded();
        finish();
      } else if (held) {
        s.OnTouchMoved();
      }
      break;
    case Phase::Held:
      if (down) {
        hold(false);
        from_ = item_->position().xy();
        // Shifts the goal so that the landing part, not the origin, meets the tap. With the origin
        // at (2, 1), the part's centre at (2, 0) and a tap at (5, 3), the origin goes to (5, 4).
        to_ = at + (from_ - (lands_ ? Hint::centreOf(*lands_) : from_));
        t_ = 0;
        // 4.5 units take 0.5 s; 1 unit is raised from 0.11 s to 0.25 s, and 9 units are cut from 1
        // s to 0.6 s.
        duration_ = std::clamp(length(to_ - from_) / kGlideSpeed, kGlideMin, kGlideMax);
        setPhase(Phase::Gliding);
        glide(s);
      } else {
        moveAt(s, holdAt_);
      }
      break;
    case Phase::Gliding: glide(s); break;
    case Phase::Stroking: stroke(s); break;
    case Phase::WaitRelease:
      if (up || !held) setPhase(Phase::Idle);
      break;
  }
}

void EasyCarry::begin(LevelScript& s, Vec2 at) {
  path_ = s.tapStroke(at);
  if (!path_.empty()) {
    pointer_ = path_.front();
    s.OnTouchBegin();
    pointer_.reset();
    if (!s.selectedItem) return;
    item_ = s.selectedItem;
    t_ = 0;
    setPhase(Phase::Stroking);
    return;
  }
  // Read before the touch begins, so that it describes the step as the tap found it.
  const Hint step = s.currentHint();
  s.OnTouchBegin();
  if (!s.selectedItem) return;
  item_ = s.selectedItem;
  lands_ = step.gesture == Hint::Gesture::Drag && step.object == item_ ? step.lands : nullptr;
  pressAt_ = at;
  holdAt_ = item_->position().xy();
  setPhase(Phase::Pressed);
}

void EasyCarry::hold(bool on) {
  if (!item_) return;
  if (on) {
    heldScale_ = item_->localScale();
    item_->setLocalScale(heldScale_ * kHeldScale);
  } else if (phase_ == Phase::Held) {
    item_->setLocalScale(heldScale_);
  }
}

void EasyCarry::glide(LevelScript& s) {
  t_ += Time::deltaTime();
  float k = applyEase(Ease::QuadOut, std::min(1.0f, t_ / duration_));
  Vec2 p = from_ + (to_ - from_) * k;
  item_->setPosition({p.x, p.y, item_->position().z});
  if (t_ < duration_) return;
  // Lands as a finger would leave it: one move onto the spot, then the release.
  moveAt(s, to_);
  // The last move may already have made the station let go; then no release is sent.
  if (s.selectedItem == item_) endAt(s, to_);
  finish();
}

void EasyCarry::stroke(LevelScript& s) {
  t_ += Time::deltaTime() * kStrokeSpeed;
  // Walk the path by distance: t_ is how far along it the finger has come.
  float left = t_;
  Vec2 p = path_.back();
  bool done = true;
  // On a path (0, 0), (2, 0), (2, 3) with t_ at 3, the first leg uses up 2 and the remaining 1 of
  // 3 gives (2, 1). At 5 or more no leg is left, and p stays on the last point.
  for (size_t i = 1; i < path_.size(); ++i) {
    float leg = length(path_[i] - path_[i - 1]);
    if (left < leg) {
      p = path_[i - 1] + (path_[i] - path_[i - 1]) * (left / leg);
      done = false;
      break;
    }
    left -= leg;
  }
  moveAt(s, p);
  // The early check in update() leaves strokes out, so an object let go midway is noticed here.
  if (s.selectedItem != item_) return finish();
  if (!done) return;
  endAt(s, p);
  finish();
}

void EasyCarry::moveAt(LevelScript& s, Vec2 at) {
  pointer_ = at;
  s.OnTouchMoved();
  pointer_.reset();
}

void EasyCarry::endAt(LevelScript& s, Vec2 at) {
  pointer_ = at;
  s.OnTouchEnded();
  pointer_.reset();
}

void EasyCarry::finish() {
  item_ = lands_ = nullptr;
  path_.clear();
  // A finger still down must lift first, or Idle would pass its hold on to the station as moves.
  setPhase(Input::pointerHeld() && !Input::pointerUp() ? Phase::WaitRelease : Phase::Idle);
}
