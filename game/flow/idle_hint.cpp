#include "game/flow/idle_hint.h"

#include <algorithm>
#include <cmath>

#include "game/flow/easy_carry.h"
#include "game/flow/level_script.h"

using namespace engine;

namespace {

// The hand's art has its fingertip this far from its centre, in sizes of the art.
constexpr Vec2 kTip{-0.1f, 0.45f};
constexpr float kPressedScale = 0.85f;
const char* const kClockArt = "common/hint-clock";
// The clock sits above the waiting object's middle, clear of a finger on it.
constexpr float kClockAbove = 0.9f;

float smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// 0 to 1 across [a, b].
float across(float t, float a, float b) { return smooth((t - a) / (b - a)); }

// The point a share `f` of the way along a path of straight pieces.
Vec2 along(const std::vector<Vec2>& path, float f) {
  float total = 0;
  for (size_t i = 1; i < path.size(); ++i) total += (path[i] - path[i - 1]).length();
  float left = f * total;
  for (size_t i = 1; i < path.size(); ++i) {
    float piece = (path[i] - path[i - 1]).length();
    if (left <= piece && piece > 0) return path[i - 1] + (path[i] - path[i - 1]) * (left / piece);
    left -= piece;
  }
  return path.back();
}

}  // namespace

void IdleHint::start() {
  station_ = level ? level->script<LevelScript>() : nullptr;
  if (Sprite* s = hand->sprite()) {
    size_ = s->size;
    handArt_ = s->art;
  }
  hide();
}

void IdleHint::update() {
  Hint now = station_ ? station_->currentHint() : Hint{};
  if (!now.shown()) now = {};
  if (!(now == hint_)) {
    hide();
    sinceUseful_ = 0;
    due_ = now.shown();
  }
  // The same step may still have moved on a little (the next stroke starts lower).
  hint_ = now;
  if (station_ && station_->notYetPresses() != notYetSeen_) {
    notYetSeen_ = station_->notYetPresses();
    // Shown at once: the clock, or the step that comes first (a lever's second move).
    if (!showing()) due_ = true;
  }
  if (Time::timeScale() == 0) return hide();
  if (card && card->activeInTree()) return hide();
  if (station_ && station_->selectedItem) {
    sinceUseful_ = 0;
    return hide();
  }
  if (Input::pointerHeld()) {
    // A finger on the very thing the hint shows is at work (a crank turned by hand).
    if (hint_.object && hint_.object->collider() &&
        hint_.object->collider()->bounds().contains(Input::pointerWorld().xy()))
      sinceUseful_ = 0;
    return hide();
  }
  if (!hint_.shown()) return hide();

  float dt = Time::realDelta();
  sinceUseful_ += dt;
  if (showing()) {
    cycle_ += dt;
    if (cycle_ >= kShowSeconds) return hide();
    return pose(cycle_);
  }
  sinceShown_ += dt;
  if (due_ || (sinceUseful_ >= kIdleSeconds && sinceShown_ >= kGapSeconds)) begin();
}

void IdleHint::begin() {
  due_ = false;
  cycle_ = 0;
  showClock(hint_.gesture == Hint::Gesture::Wait);
  hand->setActive(true);
  pose(0);
}

void IdleHint::showClock(bool on) {
  Sprite* s = hand->sprite();
  if (!s || handArt_.empty()) return;
  s->setArt(on ? kClockArt : handArt_);
  // Both are drawn in one box, so the fingertip stays where size_ says.
  s->size = size_;
}

void IdleHint::hide() {
  if (showing()) sinceShown_ = 0;
  cycle_ = -1;
  hand->setActive(false);
}

void IdleHint::pose(float t) {
  using G = Hint::Gesture;
  Vec2 from = hint_.start(), to = hint_.end(), at = from;
  float pressed = 0, fade = std::min(across(t, 0, 0.3f), 1 - across(t, kShowSeconds - 0.3f, kShowSeconds));
  if (hint_.gesture == G::Wait) return poseWait(t, fade);
  if (EasyCarry::on() && hint_.gesture != G::Tap) return poseTaps(t, fade);
  switch (hint_.gesture) {
    case G::Tap:
      // Two taps.
      pressed = across(t, 0.4f, 0.55f) - across(t, 0.7f, 0.85f) + across(t, 1.0f, 1.15f) - across(t, 1.3f, 1.45f);
      break;
    case G::Drag:
      pressed = across(t, 0.3f, 0.45f) - across(t, 1.6f, 1.75f);
      at = along(hint_.path(), across(t, 0.5f, 1.55f));
      break;
    case G::Turn: {
      pressed = across(t, 0.2f, 0.3f) - across(t, 1.6f, 1.7f);
      float a = degToRad(360.0f * hint_.turns * across(t, 0.3f, 1.6f));
      Vec2 r = from - to;
      at = to + Vec2{r.x * std::cos(a) - r.y * std::sin(a), r.x * std::sin(a) + r.y * std::cos(a)};
      break;
    }
    case G::Wait:
    case G::None: break;
  }
  place(at, pressed, fade);
}

// The whole clock turns a little to and fro, as a ticking alarm clock does.
void IdleHint::poseWait(float t, float fade) {
  Vec2 at = hint_.start() + Vec2{0, kClockAbove};
  hand->setLocalScale({1, 1});
  hand->setPosition({at.x, at.y, 0});
  hand->setRotation(std::sin(t * 12.0f) * 8.0f);
  if (Sprite* s = hand->sprite()) s->tint.a = fade;
}

// The same steps as easy carry plays them: a carry is a tap on the object and one where it
// goes, a stroke one tap on the object, a turn a finger held on the crank.
void IdleHint::poseTaps(float t, float fade) {
  using G = Hint::Gesture;
  Vec2 from = hint_.start(), at = from;
  float pressed = 0;
  if (hint_.gesture == G::Turn) {
    pressed = across(t, 0.2f, 0.3f) - across(t, 1.6f, 1.7f);
  } else if (hint_.gesture == G::Drag && hint_.target) {
    pressed = across(t, 0.3f, 0.4f) - across(t, 0.5f, 0.6f) + across(t, 1.25f, 1.35f) - across(t, 1.45f, 1.55f);
    at = from + (Hint::centreOf(*hint_.target) - from) * across(t, 0.65f, 1.15f);
  } else {
    pressed = across(t, 0.4f, 0.55f) - across(t, 0.7f, 0.85f);
  }
  place(at, pressed, fade);
}

void IdleHint::place(Vec2 at, float pressed, float fade) {
  hand->setRotation(0);
  float scale = 1 - (1 - kPressedScale) * pressed;
  hand->setLocalScale({scale, scale});
  hand->setPosition({at.x - kTip.x * size_.x * scale, at.y - kTip.y * size_.y * scale, 0});
  if (Sprite* s = hand->sprite()) s->tint.a = fade;
}
