#include "game/script_registry.h"

#include "engine/engine.h"
#include "game/flow/play_clock.h"
#include "game/flow/run_static.h"
#include "game/parents/settings.h"
#include "game/rooms.h"

// Every room's script and every shared one, by the name scene files use.
void registerGameScripts() {
  engine::Engine::setOnSceneOpening([](engine::Engine& eng) {
    Settings::apply(eng);
    PlayClock::ensure(eng.world());
  });
  auto& r = engine::ScriptRegistry::global();
  for (const Room& room : rooms()) r.add(room.script.name, room.script.make);
  for (const ScriptClass& shared : sharedScripts()) r.add(shared.name, shared.make);
}

void resetRunStatics() { RunStaticReset::resetAll(); }
