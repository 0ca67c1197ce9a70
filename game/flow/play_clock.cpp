/*
 * Counts real seconds of play towards a daily limit. update() gathers them in pending_, save()
 * moves whole seconds into the kept settings, and played() adds the two, so it is right between
 * saves. rollDay() clears the count on a later day. A break stays in the settings until a new day
 * or lift() ends it, so it outlasts the scene it began in.
 */
#include "game/flow/play_clock.h"

#include <iterator>
#include <memory>

#include "engine/engine.h"
#include "game/audio/sound_manager.h"
#include "game/parents/settings.h"

using namespace engine;

namespace {
constexpr std::int64_t kDay = 86400;
constexpr Vec3 kWarnAt{0, 3.0f, 0};

int today() {
  if (!Engine::exists()) return 0;
  std::int64_t clock = Engine::current().platform().localClock();
  // Integer division rounds towards zero, so a negative clock is shifted first: -1 becomes -86400
  // and gives day -1, not 0.
  return int((clock >= 0 ? clock : clock - kDay + 1) / kDay);
}
int limitSeconds() { return Settings::kept(Kept::PlayLimit) * 60; }
}  // namespace

void PlayClock::ensure(World& world) {
  // pending_ is shared, so a second clock would count the same time twice.
  if (instance) return;
  auto o = std::make_unique<GameObject>("PlayClock");
  auto warn = std::make_unique<GameObject>("Warning");
  UIImage& im = warn->addUIImage();
  im.art = "flow/rest-clock";
  im.size = {0.9f, 0.9f};
  warn->setLocalPosition(kWarnAt);
  warn->setActive(false);
  o->addChild(std::move(warn));
  o->addScript<PlayClock>();
  GameObject* kept = o.get();
  world.adoptRoot(std::move(o));
  kept->keepAcrossLoads();
}

void PlayClock::init() {
  instance = this;
  warn_ = gameObject().child(0);
  pending_ = 0;
  rollDay();
}

void PlayClock::onDestroy() {
  save();
  if (instance == this) instance = nullptr;
}

double PlayClock::played() { return Settings::kept(Kept::PlaySeconds) + pending_; }
bool PlayClock::breakDue() { return limitSeconds() > 0 && played() >= limitSeconds(); }
bool PlayClock::onBreak() { return Settings::kept(Kept::PlayBreak) == 1; }

void PlayClock::save() {
  // The fraction is carried over: 10.4 s keeps 10 and leaves 0.4 for the next save.
  if (pending_ < 1) return;
  int whole = int(pending_);
  pending_ -= whole;
  Settings::keep(Kept::PlaySeconds, std::min(Settings::kept(Kept::PlaySeconds) + whole, 24 * 3600));
}

void PlayClock::rollDay() {
  // With no limit set there is nothing to roll, unless a rest is still waiting to be ended.
  if (limitSeconds() == 0 && !onBreak()) return;
  int day = today();
  // A clock turned back shows an earlier day: nothing changes.
  if (day <= Settings::kept(Kept::PlayDay)) return;
  Settings::keep(Kept::PlayDay, day);
  pending_ = 0;
  Settings::keep(Kept::PlaySeconds, 0);
  if (onBreak()) {
    Settings::keep(Kept::PlayBreak, 0);
    Log::info("play time: a new day, the rest is over");
  }
}

void PlayClock::beginBreak() {
  save();
  Settings::keep(Kept::PlayBreak, 1);
  Log::info("play time: " + std::to_string(Settings::kept(Kept::PlayLimit)) + " minutes played, time for a rest");
}

void PlayClock::lift() {
  pending_ = 0;
  Settings::keep(Kept::PlaySeconds, 0);
  Settings::keep(Kept::PlayBreak, 0);
  if (instance) instance->warned_ = false;
  Log::info("play time: a grown-up ended the rest");
}

int PlayClock::nextLimit(int minutes) {
  // Stops one short of the end, so the last limit and a value not in the list both lead to the
  // first.
  for (size_t k = 0; k + 1 < std::size(kLimits); ++k)
    if (kLimits[k] == minutes) return kLimits[k + 1];
  return kLimits[0];
}

void PlayClock::update() {
  rollDay();
  if (warnLeft_ > 0 && (warnLeft_ -= Time::realDelta()) <= 0) warn_->setActive(false);
  int limit = limitSeconds();
  if (limit == 0 || onBreak()) return;
  pending_ += Time::realDelta();
  if ((sinceSave_ += Time::realDelta()) >= kSaveEvery) {
    sinceSave_ = 0;
    save();
  }
  double left = limit - played();
  // Past the limit a warning would come too late, so some time must still be left.
  if (!warned_ && left <= kWarnBefore && left > 0) {
    warned_ = true;
    warnLeft_ = kWarnShown;
    warn_->setActive(true);
    Log::info("play time: five minutes left");
    sounds::effect({"flow/warn"});
  }
}
