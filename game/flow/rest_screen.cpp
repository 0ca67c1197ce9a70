/*
 * Keeps the veil in step with PlayClock: open() shows it, and update() hides it once the break is
 * over, so the gate only has to call PlayClock::lift().
 */
#include "game/flow/rest_screen.h"

#include "game/audio/sound_manager.h"
#include "game/flow/play_clock.h"
#include "game/parents/parental_gate.h"

using namespace engine;

void RestScreen::init() {
  veil->setActive(false);
  if (auto* b = grownUpsButton->button())
    b->onClick([] {
      if (ParentalGate::instance) ParentalGate::instance->ask([] { PlayClock::lift(); });
    });
  World::current().addScreenLayer(this);
}

void RestScreen::onDestroy() { World::current().removeScreenLayer(this); }

// The gate asked from the rest sits over it and takes the key first.
bool RestScreen::takesAllInput() const {
  return isOpen() && !(ParentalGate::instance && ParentalGate::instance->isOpen());
}

void RestScreen::open() {
  veil->setActive(true);
  sounds::effect(restSound);
  Log::info("rest screen: shown");
}

void RestScreen::update() {
  // Call open() only while PlayClock is on a break; otherwise the next update hides the veil
  // again.
  if (isOpen() && !PlayClock::onBreak()) {
    veil->setActive(false);
    Log::info("rest screen: over");
  }
}
