/*
 * Plays the washing line as a coroutine that takes its cue from the level script's phase: each
 * step waits for a phase, then taps or drags what that phase is waiting for. The valve list is
 * read afresh before each of its three taps, so the tap lands on whichever valve is in front by
 * then. The script is looked up on the main camera object, and its phase decides when the carrying
 * ends.
 */
#include "game/stations/washing/washing_player.h"

#include "engine/script_api.h"
#include "game/stations/washing/cleaning_script.h"

using engine::Vec2;
using Phase = CleaningScript::Phase;

engine::Task WashingPlayer::play(Hands& h, const AutoplayChoices&) {
  auto* s = engine::mainCameraObject()->script<CleaningScript>();
  // The phase alone is not enough: the script's stop flag must be down as well before the hand
  // acts.
  auto waitFor = [s](Phase p) { return engine::until([s, p] { return s->phase == p && !s->stop; }); };

  h.doing("tapping the shower valve");
  co_await waitFor(Phase::ShowerValve);
  h.tapObject(s->valve.front()->path());
  h.doing("waiting for the tank to fill");
  co_await waitFor(Phase::TankValve);
  h.tapObject(s->valve.front()->path());
  h.doing("waiting for the washing to end");
  co_await engine::until([s] { return s->phase == Phase::Carrying; });

  // Each pass takes the front potato afresh, so one that did not reach the dryer and is still in
  // front gets carried again.
  while (s->phase == Phase::Carrying && !s->potatos.empty()) {
    h.doing("carrying a potato to the dryer");
    // Up over the tank wall first, then across, slowly enough for the potato to follow.
    Vec2 from = s->potatos.front()->position().xy();
    Vec2 up{from.x, 0.4f};
    Vec2 dryer = s->dryerObject->position().xy();
    h.dragAlong({from, up, dryer}, {12, 36});
    co_await h.idle();
    co_await engine::wait(0.3);
  }

  h.doing("tapping the steam valve");
  co_await waitFor(Phase::SteamValve);
  h.tapObject(s->valve.front()->path());
  h.doing("pulling the lever");
  co_await waitFor(Phase::Lever);
  h.tapObject(s->lever->path());
  h.doing("watching the drying line");
  co_await engine::until([s] { return s->button->activeInTree(); });
  h.tapObject(s->button->path());
}
