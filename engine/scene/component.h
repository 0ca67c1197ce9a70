#pragma once
#include <cstdint>

namespace engine {

class GameObject;

/// Base of every built-in component: knows the object it sits on.
class Component {
 public:
  explicit Component(GameObject& owner) : owner_(&owner) {}
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  /// The object it sits on, for the component's whole life.
  GameObject& gameObject() const { return *owner_; }
  /// Unique for the run, so that a new component is never taken for an old one that
  /// lived at the same address.
  uint64_t serial() const { return serial_; }

 private:
  static inline uint64_t lastSerial_ = 0;
  GameObject* owner_;
  uint64_t serial_ = ++lastSerial_;
};

}  // namespace engine
