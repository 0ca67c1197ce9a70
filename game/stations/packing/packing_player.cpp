#include "game/stations/packing/packing_player.h"

#include "engine/script_api.h"
#include "game/stations/packing/filling_scene.h"

using namespace engine;

Task PackingPlayer::play(Hands& h, const AutoplayChoices&) {
  auto* station = mainCameraObject()->script<FillingScene>();
  while (!station->packetsInBox.empty()) {
    h.doing("waiting for the packet under the filler");
    co_await until([=] { return station->pullLever; });
    h.tap(station->lever[station->style()]->position().xy());
    co_await h.idle();
    h.doing("waiting for the packet under the sealer");
    co_await until([=] { return station->pullSealingLever && !station->retract; });
    h.tap(station->sealingMachineLever->position().xy());
    co_await h.idle();
    h.doing("waiting to lift the sealing head");
    co_await until([=] { return station->pullSealingLever && station->retract; });
    h.tap(station->sealingMachineLever->position().xy());
    co_await h.idle();
    h.doing("waiting for the sealed packet");
    co_await until([=] { return station->dragPacket && !station->busy; });
    h.drag(station->packet()->position().xy(), station->Box->position().xy(), 25);
    co_await h.idle();
  }
  h.doing("waiting for the next button");
  co_await until([] { return find("NextButton") && find("NextButton")->activeInTree(); });
  h.tapObject("NextButton");
}
