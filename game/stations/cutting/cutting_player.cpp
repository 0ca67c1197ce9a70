/*
 * Plays the cutting station potato by potato: drag one to the opening, wait for the crank, then
 * circle its knob until the crank script is gone. That script on the handle is the signal for both
 * waits, as the station adds it when a potato is inside and removes it when the potato is used up.
 */
#include "game/stations/cutting/cutting_player.h"

#include <cmath>

#include "engine/script_api.h"
#include "game/stations/cutting/cutting_script.h"
#include "game/stations/cutting/handle_rotation.h"

using namespace engine;

namespace {
constexpr float kKnobRadius = 1.1f;
constexpr float kDegreesPerMove = 4.0f;

// The point on the knob's circle for a crank angle, in world units: 0 degrees lies 1.1 to the
// right of the pivot and 90 degrees lies 1.1 above it, so growing angles run counter-clockwise.
Vec2 knobAt(const GameObject& handle, float degrees) {
  float a = degToRad(degrees);
  return handle.position().xy() + Vec2{std::cos(a), std::sin(a)} * kKnobRadius;
}
}  // namespace

Task CuttingPlayer::play(Hands& h, const AutoplayChoices&) {
  auto* station = mainCameraObject()->script<CuttingScript>();
  GameObject* handle = station->handle;
  // Walks the station's own list across many waits, so that list must not gain or lose entries
  // during play.
  for (GameObject* potato : station->potatos) {
    if (station->potatoInMachine.empty()) break;
    h.doing("carrying a potato into the cutter");
    h.drag(potato->position().xy(), station->openeing->position().xy(), 25);
    co_await h.idle();
    h.doing("waiting for the potato to slide in");
    co_await until([=] { return station->cutting() && handle->script<handleRotation>(); });
    co_await nextFrame();
    // Round and round in small steps about the pivot, a few turns per grab.
    while (handle->script<handleRotation>()) {
      h.doing("turning the crank");
      // Read afresh for each grab, since the crank may have stopped anywhere.
      float angle = handle->rotation();
      if (h.tapsOnly()) {
        h.hold(knobAt(*handle, angle), 90);
      } else {
        h.press(knobAt(*handle, angle));
        // 90 moves of 4 degrees make 360, one full turn for each grab.
        for (int i = 0; i < 90; ++i) h.moveTo(knobAt(*handle, angle += kDegreesPerMove));
        h.release();
      }
      co_await h.idle();
    }
  }
  h.doing("waiting for the next button");
  co_await until([=] { return station->button->activeInTree(); });
  h.tapObject(station->button->path());
}
