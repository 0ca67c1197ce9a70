#include "game/stations/washing/washing_player.h"

#include "engine/script_api.h"
#include "game/stations/washing/cleaning_script.h"

using engine::Vec2;

engine::Task WashingPlayer::play(Hands& h, const AutoplayChoices&) {
  auto* s = engine::mainCameraObject()->script<CleaningScript>();
  auto front = [s] { return s->valve.empty() ? std::string() : s->valve.front()->name(); };

  h.doing("tapping the shower valve");
  co_await engine::until([s] { return s->openValve && !s->busy; });
  h.tapObject("Shower/walve");
  h.doing("waiting for the tank to fill");
  co_await engine::until([&] { return front() == "tank Walve" && !s->busy; });
  h.tapObject("Tank/tank Walve");
  h.doing("waiting for the washing to end");
  co_await engine::until([s] { return s->putPotatos; });

  while (s->putPotatos && !s->potatos.empty()) {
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
  co_await engine::until([&] { return front() == "walve (1)" && s->openValve && !s->busy; });
  h.tapObject("Dryer/walve (1)");
  h.doing("pulling the lever");
  co_await engine::until([s] { return s->pullLever && !s->busy; });
  h.tapObject("Dryer/Lever");
  h.doing("watching the drying line");
  co_await engine::until([s] { return s->button->activeInTree(); });
  h.tapObject(s->button->path());
}
