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

  /// The object it is on; none yet in the constructor, before the object adds it.
  GameObject& gameObject() const { return *owner_; }
  /// Off: no start, update, pointer or contact calls, until it is on again.
  bool enabled = true;

  /// Once, when its object is first active in a scene: every script of the scene has its
  /// init before any has its start, so init is where a script makes itself known.
  virtual void init() {}
  /// Once, before its first update, when enabled.
  virtual void start() {}
  /// Every frame while its object is active and it is enabled, after the pointer hooks.
  virtual void update() {}
  /// A physics body first touched this object's collider (after the step).
  virtual void onContact(GameObject& /*other*/) {}
  /// The pointer went down on this object's collider, moved while held, came up.
  virtual void onPointerDown() {}
  virtual void onPointerDrag() {}
  virtual void onPointerUp() {}
  /// Called once per frame in the overlay pass, after the world and the UI are drawn.
  virtual void onOverlay() {}
  /// Once, as its object is destroyed or the script removed (at the frame's end) or the
  /// scene closes; its sequences are stopped first.
  virtual void onDestroy() {}

  /// Starts a timed sequence owned by this script and its object: it runs to its first
  /// wait now, and ends with the script or the object. Only while a world exists.
  void startSequence(Task task);
  /// Ends this script's sequences, the one calling it too (it runs no further).
  void stopSequences();

  /// fn, withdrawn with this script: once the script is destroyed, calling it does
  /// nothing. For callbacks handed to what outlives the scene (the ad service, tweens of
  /// kept objects), as sequences are stopped with their script.
  std::function<void()> whileAlive(std::function<void()> fn) const;

  /// The fields declared with SPUD_FIELD and SPUD_OPTIONAL, in declaration order.
  const std::vector<FieldInfo>& fields() const { return fields_; }
  /// The entry counts its lists must have (SPUD_LIST_SIZES).
  const std::vector<std::pair<const char*, size_t>>& listSizes() const { return listSizes_; }
  /// Operations that animation events and buttons may call by name; register them in the
  /// constructor or init (the first of a name is the one called).
  void operation(std::string name, std::function<void()> fn) { ops_.emplace_back(std::move(name), std::move(fn)); }
  /// Calls the operation `name`; false, calling nothing, when there is none.
  bool invoke(const std::string& name);
  /// Whether an operation of that name is registered, without calling it.
  bool hasOperation(const std::string& name) const;

  // The engine's side.
  /// Puts it on an object, as the object adds it.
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
