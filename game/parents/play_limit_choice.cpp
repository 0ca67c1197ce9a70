/*
 * Steps the stored limit through PlayClock's sequence and keeps no copy: next stores the
 * successor, and update also picks up changes made elsewhere.
 */
#include "game/parents/play_limit_choice.h"

#include "game/flow/play_clock.h"
#include "game/parents/settings.h"

using namespace engine;

void PlayLimitChoice::init() {
  if (auto* b = gameObject().button()) b->onClick([this] { next(); });
  update();
}

// Zero means no limit and reads "Off"; 20 reads "20 min".
std::string PlayLimitChoice::text(int minutes) { return minutes == 0 ? "Off" : std::to_string(minutes) + " min"; }

void PlayLimitChoice::update() {
  std::string shown = text(Settings::kept(Kept::PlayLimit));
  if (auto* t = label->uiText(); t && t->text != shown) t->text = shown;
}

void PlayLimitChoice::next() {
  int minutes = PlayClock::nextLimit(Settings::kept(Kept::PlayLimit));
  Settings::keep(Kept::PlayLimit, minutes);
  Log::info("grown-ups' corner: play time " + text(minutes) + (minutes ? " a day" : ""));
  update();
}
