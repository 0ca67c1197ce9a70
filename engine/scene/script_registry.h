#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Script;

/// Script classes by the name scene files give them.
class ScriptRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Script>()>;
  /// The registry scene files are read with; the game fills it before the first scene.
  static ScriptRegistry& global();
  /// Registers T under `name` (a second add of a name replaces the first).
  template <class T>
  void add(const std::string& name) {
    add(name, [] { return std::make_unique<T>(); });
  }
  // Adding a name again replaces its factory, so the last one added wins.
  void add(const std::string& name, Factory make) { factories_[name] = std::move(make); }
  /// A new script of that name; null when none is registered.
  std::unique_ptr<Script> create(const std::string& name) const;
  /// Whether a script of that name is registered.
  bool has(const std::string& name) const { return factories_.count(name) != 0; }
  /// Every registered name, in alphabetical order.
  std::vector<std::string> names() const;

 private:
  std::map<std::string, Factory> factories_;
};

}  // namespace engine
