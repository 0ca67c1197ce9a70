/*
 * Plays the claw station by watching the state of MiniGameScript and tapping its buttons. It
 * switches the machine on, then presses the claw button each time a rotten potato is about to
 * arrive, until the station reaches WindingDown. It keeps no count of its own: the station's phase
 * and its buttons tell it when to go on.
 */
#include "game/stations/claw/claw_player.h"

#include "engine/script_api.h"
#include "game/stations/claw/mini_game_script.h"

namespace {
bool usable(engine::GameObject* b) { return b->activeInTree() && b->button()->interactable; }

// A rotten potato that the belt brings right under the jaws by the time they have opened.
bool rottenComing(const MiniGameScript& s) {
  const float area = s.clawArea->position().x;
  const float belt = s.belts.empty() ? 0.0f : s.belts.back()->collider()->conveyorSpeed;
  for (engine::GameObject* p : s.potatoes) {
    // Looks ahead by the one second the jaws need to open. With a belt speed of 0.5, a potato 0.5
    // to the left of the area gives -0.5 + 0.5 = 0 and is worth a press now, while one already
    // under the claw gives 0.5 and is too late.
    float dx = p->position().x + belt * MiniGameScript::kJawSeconds - area;
    if (p->tag() == MiniGameScript::kRottenTag && dx > -0.2f && dx < 0.2f) return true;
  }
  return false;
}
}  // namespace

engine::Task ClawPlayer::play(Hands& h, const AutoplayChoices&) {
  auto* s = engine::mainCameraObject()->script<MiniGameScript>();
  h.doing("waiting to switch the machine on");
  co_await engine::until([s] { return usable(s->buttonObject); });
  h.tapObject(s->buttonObject->path());
  auto allCaught = [s] { return s->phase == MiniGameScript::Phase::WindingDown; };
  while (!allCaught()) {
    h.doing("waiting for a rotten potato under the claw");
    // Also ends on the last catch, because the claw button stays off from then on and the other
    // half could not come true again.
    co_await engine::until([=] { return allCaught() || (usable(s->clawButton) && rottenComing(*s)); });
    if (allCaught()) break;
    h.tapObject(s->clawButton->path());
    // The tap has to be finished before the next wait; otherwise that wait could find the button
    // still usable from before the press.
    co_await h.idle();
    co_await engine::until([=] { return usable(s->clawButton) || allCaught(); });
  }
  h.doing("waiting for the next button");
  co_await engine::until([s] { return s->button->activeInTree(); });
  h.tapObject(s->button->path());
}
