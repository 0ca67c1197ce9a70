#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/flow/task.h"
#include "engine/scene/field.h"

namespace engine {

class GameObject;

/// Base of every script. Public fields are declared with SPUD_FIELD and bound by name
/// from the scene file. The engine calls the hooks: init when created (before any start
/// of its scene), start before the first frame, update every frame, and the contact,
/// pointer and overlay hooks as they happen. Scripts on hidden objects get no calls.
class Script {
 public:
  Script() = default;
  virtual ~Script() = default;
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;

  GameObject& gameObject() const { return *owner_; }
  bool enabled = true;

  virtual void init() {}
  virtual void start() {}
  virtual void update() {}
  /// A physics body first touched this object's collider (after the step).
  virtual void onContact(GameObject& /*other*/) {}
  /// The pointer went down on this object's collider, moved while held, came up.
  virtual void onPointerDown() {}
  virtual void onPointerDrag() {}
  virtual void onPointerUp() {}
  /// Called once per frame in the overlay pass, after the world and the UI are drawn.
  virtual void onOverlay() {}
  virtual void onDestroy() {}

  /// Starts a timed sequence owned by this script and its object.
  void startSequence(Task task);
  void stopSequences();

  /// fn, withdrawn with this script: once the script is destroyed, calling it does
  /// nothing. For callbacks handed to what outlives the scene (the ad service, tweens of
  /// kept objects), as sequences are stopped with their script.
  std::function<void()> whileAlive(std::function<void()> fn) const;

  const std::vector<FieldInfo>& fields() const { return fields_; }
  /// The entry counts its lists must have (SPUD_LIST_SIZES).
  const std::vector<std::pair<const char*, size_t>>& listSizes() const { return listSizes_; }
  /// Operations that animation events and buttons may call by name.
  void operation(std::string name, std::function<void()> fn) { ops_.emplace_back(std::move(name), std::move(fn)); }
  bool invoke(const std::string& name);
  bool hasOperation(const std::string& name) const;

  // The engine's side.
  void setOwner(GameObject* o) { owner_ = o; }
  bool initialised_ = false, started_ = false;

 private:
  friend void detail::registerField(Script*, FieldInfo);
  friend void detail::registerListSizes(Script*, std::initializer_list<std::pair<const char*, size_t>>);
  GameObject* owner_ = nullptr;
  std::vector<FieldInfo> fields_;
  std::vector<std::pair<const char*, size_t>> listSizes_;
  std::vector<std::pair<std::string, std::function<void()>>> ops_;
  std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
};

}  // namespace engine
