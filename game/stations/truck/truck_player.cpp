/*
 * Plays the loading station: waits for stop to clear, drags the front box to the door and repeats
 * until no box is left, then presses the next button once it shows.
 */
#include "game/stations/truck/truck_player.h"

#include "engine/script_api.h"
#include "game/stations/truck/loading_script.h"

using namespace engine;

Task TruckPlayer::play(Hands& h, const AutoplayChoices&) {
  auto* station = mainCameraObject()->script<LoadingScript>();
  while (!station->box.empty()) {
    h.doing("waiting for a box to ride in");
    co_await until([=] { return !station->stop; });
    h.drag(station->box.front()->position().xy(), station->door->position().xy(), 20);
    co_await h.idle();
  }
  h.doing("waiting for the next button");
  co_await until([=] { return station->button->activeInTree(); });
  h.tapObject(station->button->path());
}
