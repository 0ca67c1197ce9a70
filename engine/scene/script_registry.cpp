/*
 * Creates scripts through the factory stored under a name, giving null for an unknown one; names
 * come back in the map's sorted order.
 */
#include "engine/scene/script_registry.h"

#include "engine/scene/script.h"

namespace engine {

ScriptRegistry& ScriptRegistry::global() {
  static ScriptRegistry r;
  return r;
}

std::unique_ptr<Script> ScriptRegistry::create(const std::string& name) const {
  auto it = factories_.find(name);
  return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> ScriptRegistry::names() const {
  std::vector<std::string> out;
  for (auto& [n, f] : factories_) out.push_back(n);
  return out;
}

}  // namespace engine
