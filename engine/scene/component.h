#pragma once

namespace engine {

class GameObject;

/// Base of every built-in component: knows the object it sits on.
class Component {
 public:
  explicit Component(GameObject& owner) : owner_(&owner) {}
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  GameObject& gameObject() const { return *owner_; }

 private:
  GameObject* owner_;
};

}  // namespace engine
