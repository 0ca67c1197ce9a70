/*
 * Maps names to factories, so that code holding only a string can build the matching script; one
 * shared registry is reached through global().
 */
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
  static ScriptRegistry& global();
  template <class T>
  void add(const std::string& name) {
    add(name, [] { return std::make_unique<T>(); });
  }
  // Adding a name again replaces its factory, so the last one added wins.
  void add(const std::string& name, Factory make) { factories_[name] = std::move(make); }
  std::unique_ptr<Script> create(const std::string& name) const;
  bool has(const std::string& name) const { return factories_.count(name) != 0; }
  std::vector<std::string> names() const;

 private:
  std::map<std::string, Factory> factories_;
};

}  // namespace engine
