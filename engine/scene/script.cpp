/*
 * Gathers a script's declared fields and list sizes, hands its sequences to the current world, and
 * ties callbacks to the script's life.
 */
#include "engine/scene/script.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

namespace detail {
void registerField(Script* self, FieldInfo info) { self->fields_.push_back(std::move(info)); }
void registerListSizes(Script* self, std::initializer_list<std::pair<const char*, size_t>> sizes) {
  self->listSizes_.insert(self->listSizes_.end(), sizes.begin(), sizes.end());
}
}  // namespace detail

void Script::startSequence(Task task) { World::current().sequences().start(std::move(task), owner_, this); }
void Script::stopSequences() { World::current().sequences().stopScript(this); }

std::function<void()> Script::whileAlive(std::function<void()> fn) const {
  // The weak_ptr does not keep life_ alive, so it expires when the script's members are destroyed.
  // The test comes before fn, which may still point to the script.
  return [life = std::weak_ptr<const bool>(life_), fn = std::move(fn)] {
    if (!life.expired()) fn();
  };
}

bool Script::invoke(const std::string& name) {
  for (auto& [n, fn] : ops_)
    if (n == name) {
      fn();
      return true;
    }
  return false;
}

bool Script::hasOperation(const std::string& name) const {
  for (auto& op : ops_)
    if (op.first == name) return true;
  return false;
}

}  // namespace engine
