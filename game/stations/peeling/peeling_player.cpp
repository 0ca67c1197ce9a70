/*
 * Works through the peeling station potato by potato, asking the station's ready queries before
 * each gesture. The potato and its stand are remembered at the start of a pass, since the station
 * drops the potato from its list at the basket while the stand still has to go to the dustbin.
 */
#include "game/stations/peeling/peeling_player.h"

#include "engine/script_api.h"
#include "game/stations/peeling/peeling_potatoes_script.h"

using namespace engine;

Task PeelingPlayer::play(Hands& h, const AutoplayChoices&) {
  auto* station = mainCameraObject()->script<PeelingPotatoesScript>();
  while (!station->potatoes.empty()) {
    GameObject* potato = station->potatoes.front();
    GameObject* stand = station->potatoStand.front();
    h.doing("waiting for a stand to arrive");
    co_await until([=] { return station->peelerReady(); });
    // Dragged by its handle, so that the blade meets the potato; a tap on the potato lands
    // the blade there by itself.
    h.drag(station->peeler->position().xy(), potato->position().xy() + Vec2{0, h.tapsOnly() ? 0.0f : -0.6f}, 25);
    co_await h.idle();
    while (!station->potatoReady()) {
      h.doing("waiting to pull the peeler");
      co_await until([=] { return station->peelerReady() || station->potatoReady(); });
      // The wait above ends in either state; after the last piece there is nothing left to pull.
      if (station->potatoReady()) break;
      Vec2 peeler = station->peeler->position().xy();
      // Ends 0.5 below minY, so the peeler, which the station clamps, surely reaches minY and
      // completes the stroke.
      h.stroke({peeler, {peeler.x, station->minY - 0.5f}}, {12});
      co_await h.idle();
    }
    h.drag(potato->position().xy(), station->basket->position().xy(), 25);
    co_await h.idle();
    h.doing("carrying the stand to the dustbin");
    co_await until([=] { return station->standReady(); });
    h.drag(stand->position().xy(), station->dustbin->position().xy(), 25);
    co_await h.idle();
  }
  h.doing("waiting for the next button");
  co_await until([=] { return station->button->activeInTree(); });
  h.tapObject(station->button->path());
}
