/*
 * Changes settings through the screen, as a person would. setSwitchesAsAGrownUp() first checks
 * whether anything wanted differs and, if so, starts steps() as a sequence that goes from padlock
 * to gate to switches to close button. Caller and sequence share one heap flag. It is also set
 * when the padlock, corner or gate is absent, so a waiting caller is not left hanging.
 */
#include "game/parents/grown_up_player.h"

#include "engine/engine.h"
#include "engine/flow/task.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ui_text.h"
#include "game/parents/gate_reader.h"
#include "game/parents/parental_gate.h"
#include "game/parents/parents_corner.h"
#include "game/parents/parents_switch.h"
#include "game/parents/settings.h"

namespace {
using Wanted = std::vector<std::pair<std::string, bool>>;

// The corner's switch for a setting, wherever the scene puts it; null when there is none
// that can be shown (full screen in a build without one).
engine::GameObject* switchFor(const std::string& setting) {
  engine::GameObject* found = nullptr;
  engine::World::current().forEachObject([&](engine::GameObject& o) {
    // Only the switch's own flag and its parent's count, because the search also runs while the
    // corner is closed and objects further up may be inactive.
    if (auto* s = o.script<ParentsSwitch>(); s && s->setting == setting && o.activeOwn() && o.parent()->activeOwn())
      found = &o;
  });
  return found;
}

// Names without a settings row or a switch are passed over, so they alone do not open the corner.
bool differs(const Wanted& wanted) {
  for (auto& [name, on] : wanted)
    if (const Settings::Row* r = Settings::named(name); r && Settings::on(r->setting) != on && switchFor(name))
      return true;
  return false;
}

// The list and the flag are taken by value because the sequence outlives the call that starts it.
engine::Task steps(Hands& h, Wanted wanted, std::shared_ptr<bool> done) {
  engine::GameObject* padlock = engine::find("GrownUpsButton");
  auto* corner = engine::find("ParentsCorner") ? engine::find("ParentsCorner")->script<ParentsCorner>() : nullptr;
  if (padlock && corner && ParentalGate::instance) {
    h.doing("opening the parents' corner");
    h.tapObject(padlock->path());
    co_await h.idle();
    ParentalGate* gate = ParentalGate::instance;
    co_await engine::until([gate] { return gate->isOpen(); });
    h.doing("answering the parental gate");
    answerTheGate(h);
    co_await h.idle();
    co_await engine::until([corner] { return corner->isOpen(); });
    for (auto& [name, on] : wanted) {
      const Settings::Row* r = Settings::named(name);
      engine::GameObject* s = switchFor(name);
      // The setting is read at its turn, so a repeated entry that is already satisfied gets no
      // second tap.
      if (!r || !s || Settings::on(r->setting) == on) continue;
      h.doing("setting " + name + (on ? " on" : " off"));
      h.tapObject(s->path());
      co_await h.idle();
    }
    h.tapObject("ParentsCorner/Veil/Panel/CloseButton");
    co_await h.idle();
    // The flag must wait for the corner to close, so that the caller's next tap meets the menu
    // again.
    co_await engine::until([corner] { return !corner->isOpen(); });
  }
  *done = true;
}
}  // namespace

void answerTheGate(Hands& h) {
  // Without an open gate there is no current question to read, so nothing is tapped.
  if (!ParentalGate::instance || !ParentalGate::instance->isOpen()) return;
  for (int d : readGateQuestion(ParentalGate::instance->question->text)) h.tapObject(gateKeyPath(d));
}

std::shared_ptr<const bool> setSwitchesAsAGrownUp(Hands& h, Wanted wanted) {
  auto done = std::make_shared<bool>(false);
  if (!differs(wanted)) {
    *done = true;
    return done;
  }
  auto& world = engine::World::current();
  world.sequences().start(steps(h, std::move(wanted), done), world.roots().front().get(), nullptr);
  return done;
}
