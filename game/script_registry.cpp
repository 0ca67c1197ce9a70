#include "game/script_registry.h"

#include "engine/scene/script_registry.h"

// Every script class of the game, by the name scene files use, sorted.
void registerGameScripts() {
  [[maybe_unused]] auto& r = engine::ScriptRegistry::global();
}
