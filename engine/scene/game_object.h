#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

class Sprite;
class Collider;
class BoxCollider;
class PolygonCollider;
class Body;
class Animator;
class ParticleEmitter;
class AudioSource;
class UIImage;
class UIText;
class UIButton;
class Script;
class World;

/// An entity of a scene: name, tag, active flag, pose, parent and ordered children, at
/// most one component of each built-in kind and any number of scripts. Owned by its
/// parent (or by the world for roots); destroy() takes effect at the frame's end.
class GameObject {
 public:
  explicit GameObject(std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  /// The name paths are made of (findChild, path(), scene files); not unique.
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  /// A label of the scene file's for finding objects of a kind (World::findWithTag);
  /// empty unless set.
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }

  /// Its own switch, whatever its ancestors' (see activeInTree for whether it takes part).
  bool activeOwn() const { return active_; }
  /// Active itself and every ancestor active.
  bool activeInTree() const;
  /// Switches it (and so its children) on or off from this moment; a switched-off object
  /// gets no script calls, is not drawn and takes no part in physics.
  void setActive(bool on) { active_ = on; }

  // Hierarchy.
  /// Null for a root.
  GameObject* parent() const { return parent_; }
  /// The children in order, those marked for destruction until the frame's end too;
  /// child(i) is null past the end.
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  /// Finds a descendant by a path of names ("Spot0/TrenchSoil"); null when absent.
  GameObject* findChild(std::string_view path) const;
  /// Adopts `child` as the last child, its local pose kept (so its world pose follows this).
  GameObject& addChild(std::unique_ptr<GameObject> child);
  /// Moves this object under newParent (null: to the roots), keeping its world pose.
  void setParent(GameObject* newParent);
  /// Slash-joined names from the root.
  std::string path() const;
  /// The world it is in; null until it is installed.
  World* world() const { return world_; }

  // Pose. Local values are relative to the parent; world values are absolute.
  /// Position in world units in the parent's space (z is summed, not scaled).
  Vec3 localPosition() const { return localPos_; }
  void setLocalPosition(Vec3 p);
  /// Rotation in degrees relative to the parent, positive counter-clockwise.
  float localRotation() const { return localRot_; }
  void setLocalRotation(float degrees);
  /// Scale factors relative to the parent (1, 1 unless set).
  Vec2 localScale() const { return localScale_; }
  void setLocalScale(Vec2 s);
  /// World position in world units; setting it keeps the parent where it is.
  Vec3 position() const;
  void setPosition(Vec3 p);
  /// World rotation in degrees, positive counter-clockwise.
  float rotation() const;
  void setRotation(float degrees);
  /// Adds degrees to the current rotation.
  void turnBy(float degrees) { setLocalRotation(localRot_ + degrees); }
  /// The scales of this object and its ancestors multiplied.
  Vec2 worldScale() const;
  /// Object units to world units (the ancestors' maps applied after this one's), and to
  /// the parent's units.
  Affine worldMatrix() const;
  Affine localMatrix() const;
  /// Bumped whenever the pose is set from outside physics; the physics world teleports.
  /// Values come from one clock for all objects, so a newer one is always larger.
  uint64_t poseVersion() const { return poseVersion_; }
  /// The newest poseVersion of this object and its ancestors: while it stays, so does the
  /// world pose, unless physics moves the object or an ancestor.
  uint64_t worldPoseVersion() const;
  /// Sets the world pose without bumping poseVersion (the physics world writes back).
  void setPoseFromPhysics(Vec2 p, float degrees);

  // Built-in components: one of each kind, added and removed at run time. Each getter is
  // null while there is none; each add gives the one there is, or a new one.
  /// The sprite, added or removed at once.
  Sprite* sprite() const { return sprite_.get(); }
  Sprite& addSprite();
  void removeSprite();
  /// The collider if it is of that kind, else null.
  BoxCollider* boxCollider() const;
  PolygonCollider* polygonCollider() const;
  /// The collider of either kind, or null.
  Collider* collider() const { return collider_.get(); }
  /// Adds a collider of that kind, replacing one of the other kind.
  BoxCollider& addBoxCollider();
  PolygonCollider& addPolygonCollider();
  void removeCollider();
  /// The physics body; with one, the object moves by physics (see Body).
  Body* body() const { return body_.get(); }
  Body& addBody();
  /// Removes the body; the colliders stay, now static.
  void removeBody();
  /// The other kinds, each as the sprite: the animator, the particle emitter, the sound
  /// source, the UI image, text and button.
  Animator* animator() const { return animator_.get(); }
  Animator& addAnimator();
  ParticleEmitter* particles() const { return particles_.get(); }
  ParticleEmitter& addParticles();
  AudioSource* audio() const { return audio_.get(); }
  AudioSource& addAudio();
  UIImage* uiImage() const { return uiImage_.get(); }
  UIImage& addUIImage();
  UIText* uiText() const { return uiText_.get(); }
  UIText& addUIText();
  UIButton* button() const { return button_.get(); }
  UIButton& addButton();

  // Scripts.
  /// Every script in the order added, removed ones too until the frame's end.
  const std::vector<std::unique_ptr<Script>>& scripts() const { return scripts_; }
  /// The first script of type T (or derived from it) not removed; null when none.
  template <class T>
  T* script() const {
    for (auto& s : scripts_)
      if (auto* t = dynamic_cast<T*>(s.get()); t && !isRemoved(s.get())) return t;
    return nullptr;
  }
  /// Adds a script; it is created now and started before its first frame.
  Script& addScript(std::unique_ptr<Script> s);
  /// Makes a T from `args` and adds it.
  template <class T, class... A>
  T& addScript(A&&... args) {
    return static_cast<T&>(addScript(std::make_unique<T>(std::forward<A>(args)...)));
  }
  /// Removes a script at the frame's end; it gets no more calls from now on.
  void removeScript(Script* s);
  /// Whether removeScript was called for it and the frame has not ended yet.
  bool isRemoved(const Script* s) const;

  /// Visits every sprite of this object and its descendants, inactive ones included.
  void forEachSprite(const std::function<void(Sprite&)>& fn);
  /// Visits this object and every descendant, depth first, in child order.
  void forEachInHierarchy(const std::function<void(GameObject&)>& fn);

  /// Keeps this root object (and its children) alive across scene loads.
  void keepAcrossLoads();
  /// Whether its root is kept across scene loads.
  bool kept() const;
  /// Marks for destruction at the frame's end; from now on it gets no calls.
  void destroy();
  /// This object or an ancestor was marked for destruction.
  bool destroyed() const;
  /// This object itself was marked (walks over a tree use it, having checked the ancestors).
  bool destroyedSelf() const { return destroyed_; }
  /// Some object was destroyed or some script removed since the last call (the world's
  /// frame end has nothing to remove otherwise).
  static bool takeRemovalMarks() { return std::exchange(removalMarks_, false); }

  // The world's side.
  /// Puts it and its children in world `w` (null: in none).
  void attach(World* w);
  /// Hands over the child `c`, now parentless; null when `c` is no child of this.
  std::unique_ptr<GameObject> detachChild(GameObject* c);
  /// Frees the scripts removed this frame, each after its onDestroy; at the frame's end.
  void purgeRemovedScripts();
  bool keptFlag_ = false;

 private:
  void poseChanged() { poseVersion_ = ++poseClock_; }
  static inline bool removalMarks_ = false;
  // Never reset, not even for a new run: stamps need only differ, and a clock put back
  // could give a moved object a stamp the physics world has already seen.
  static inline uint64_t poseClock_ = 0;
  std::string name_, tag_;
  bool active_ = true, destroyed_ = false;
  GameObject* parent_ = nullptr;
  World* world_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  Vec3 localPos_;
  float localRot_ = 0;
  // The sine and cosine of the last rotation asked for: most objects seldom turn.
  mutable float trigDeg_ = 0, cos_ = 1, sin_ = 0;
  Vec2 localScale_{1, 1};
  uint64_t poseVersion_ = ++poseClock_;
  std::unique_ptr<Sprite> sprite_;
  std::unique_ptr<Collider> collider_;
  std::unique_ptr<Body> body_;
  std::unique_ptr<Animator> animator_;
  std::unique_ptr<ParticleEmitter> particles_;
  std::unique_ptr<AudioSource> audio_;
  std::unique_ptr<UIImage> uiImage_;
  std::unique_ptr<UIText> uiText_;
  std::unique_ptr<UIButton> button_;
  std::vector<std::unique_ptr<Script>> scripts_;
  std::vector<const Script*> removedScripts_;
};

}  // namespace engine
