/*
 * Drives the packing station by polling its phase: a gesture is sent only once the station reports
 * the phase that accepts it. One pass of the loop handles one packet with two sealing taps, one to
 * lower the head and one to lift it, and the loop relies on the station removing entries from
 * packetsInBox.
 */
#include "game/stations/packing/packing_player.h"

#include "engine/script_api.h"
#include "game/stations/packing/filling_scene.h"

using namespace engine;

Task PackingPlayer::play(Hands& h, const AutoplayChoices&) {
  auto* station = mainCameraObject()->script<FillingScene>();
  using Phase = FillingScene::Phase;
  auto reached = [station](Phase p) { return [station, p] { return station->phase() == p; }; };
  while (!station->packetsInBox.empty()) {
    h.doing("waiting for the packet under the filler");
    co_await until(reached(Phase::AtFiller));
    h.tap(station->lever[station->style()]->position().xy());
    co_await h.idle();
    h.doing("waiting for the packet under the sealer");
    co_await until(reached(Phase::AtSealer));
    h.tap(station->sealingMachineLever->position().xy());
    co_await h.idle();
    h.doing("waiting to lift the sealing head");
    co_await until(reached(Phase::Sealed));
    h.tap(station->sealingMachineLever->position().xy());
    co_await h.idle();
    h.doing("waiting for the sealed packet");
    // The phase alone does not start the drag; stop must be clear too, so that the station takes
    // the press.
    co_await until([=] { return station->phase() == Phase::ToBox && !station->stop; });
    h.drag(station->packet()->position().xy(), station->Box->position().xy(), 25);
    co_await h.idle();
  }
  h.doing("waiting for the next button");
  co_await until([=] { return station->button->activeInTree(); });
  h.tapObject(station->button->path());
}
