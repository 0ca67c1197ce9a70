#include "game/stations/cutting/handle_rotation.h"

#include <cmath>

#include "game/audio/sound_manager.h"
#include "game/flow/easy_carry.h"
#include "game/stations/cutting/cutting_script.h"

using namespace engine;

namespace {
constexpr int kFramesPerPiece = 20;
// Held under easy carry, the crank turns at a child's steady pace by hand.
constexpr float kHeldTurnDegreesPerSecond = 200.0f;
const SoundClip kOtherWay{"common/other-way"};

// Into (-180, 180].
float wrapDegrees(float d) {
  // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 350 becomes
  // -10.
  d = std::fmod(d, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}
}  // namespace

void handleRotation::start() {
  gearsLooping_ = false;
  if (indicator) hintOffset = indicator->position().xy() - knob();
}

Vec2 handleRotation::knob() const {
  const Collider* c = gameObject().collider();
  return c ? c->bounds().center() : gameObject().position().xy();
}

// World units keep y up, so counter-clockwise on screen is a growing angle.
float handleRotation::pointerAngle() const {
  Vec2 d = Input::pointerWorld().xy() - gameObject().position().xy();
  return radToDeg(std::atan2(d.y, d.x));
}

void handleRotation::onPointerDown() {
  float handleAngle = gameObject().rotation();
  baseAngle = pointerAngle() - handleAngle;
  lastAngle_ = pointerAngle();
  wrongWay_ = 0;
  if (indicator) indicator->setActive(false);
  if (ArrowIndicator) ArrowIndicator->setActive(true);
  ActionDownEvent.raise();
}

void handleRotation::onPointerDrag() {
  float target = EasyCarry::on() ? gameObject().rotation() + kHeldTurnDegreesPerSecond * Time::deltaTime()
                                 : pointerAngle() - baseAngle;
  float delta = wrapDegrees(target - gameObject().rotation());
  const float moved = wrapDegrees(pointerAngle() - lastAngle_);
  lastAngle_ = pointerAngle();
  if (CuttingScript::anticlockwise && !EasyCarry::on()) {
    if (moved > 0) wrongWay_ = 0;
    else if ((wrongWay_ -= moved) >= kWrongWayDegrees) answerWrongWay();
  }
  if (CuttingScript::anticlockwise) {
    // A finger going clockwise never drags the crank round, even past its far side.
    if (delta > 0 && (moved > 0 || EasyCarry::on())) {
      ++count;
      gameObject().setRotation(target);
      if (!gearsLooping_) {
        sounds::loop(gearSound);
        gearsLooping_ = true;
      }
      Log::debug("here");
    }
    if (count >= kFramesPerPiece) {
      count = 0;
      if (GameObject* cam = mainCameraObject())
        if (auto* station = cam->script<CuttingScript>()) station->GenerateChips();
    }
  }
  ActionMoveEvent.raise();
}

void handleRotation::answerWrongWay() {
  wrongWay_ = kWrongWayDegrees - 180.0f;
  sounds::effect(kOtherWay);
  if (ArrowIndicator && !tweens().isTweening(*ArrowIndicator)) startSequence(bounceArrow(ArrowIndicator));
}

// Out and back, so that the arrow the finger should follow is the thing that answers.
Task handleRotation::bounceArrow(GameObject* arrow) {
  const Vec2 rest = arrow->localScale();
  co_await tweens().scale(*arrow, rest * 1.35f, 0.12f);
  co_await tweens().scale(*arrow, rest, 0.2f);
}

void handleRotation::onPointerUp() {
  // The hint points at the knob where the crank was left, not where it started.
  if (indicator) {
    Vec2 at = knob() + hintOffset;
    indicator->setPosition({at.x, at.y, indicator->position().z});
    indicator->setActive(true);
  }
  Input::setCursorVisible(true);
  gearsLooping_ = false;
  sounds::stopLoop();
  ActionUpEvent.raise();
}
