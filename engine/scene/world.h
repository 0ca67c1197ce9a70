#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/flow/scheduler.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/draw_list.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"

namespace engine {

class GameObject;
class Script;
class ScreenLayer;
class Sprite;
class UIButton;
struct DrawList;
struct LoadedScene;

/// The running game: the current scene's objects and the ones kept across loads, the
/// camera, the sequences, the tweens and the physics, stepped one frame at a time in
/// the order the engine promises (input, scripts, sequences, tweens, physics, drawing,
/// then removals and the scene load).
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  /// The world that is running; scripts reach the engine through it.
  /// Only while one exists (asserted).
  static World& current();
  static bool exists();

  /// The name of the scene installed last; empty before the first.
  const std::string& sceneName() const { return sceneName_; }
  /// The main camera, the sequences, the tweens and the physics of this world; each lives
  /// as long as the world, across scene loads.
  Camera& camera() { return camera_; }
  TweenManager& tweens() { return tweens_; }
  Scheduler& sequences() { return sequences_; }
  PhysicsWorld& physics() { return physics_; }

  /// Finds an object by a path of names, in the scene first, then among kept objects.
  /// Null when there is none.
  GameObject* find(std::string_view path) const;
  /// Every object with that tag, not marked for destruction, in forEachObject's order;
  /// inactive ones too. Empty when none has it.
  std::vector<GameObject*> findWithTag(std::string_view tag) const;
  /// The scene's root objects in file order, and the kept ones in the order kept.
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  const std::vector<std::unique_ptr<GameObject>>& keptRoots() const { return kept_; }
  /// Every object, scene first then kept, depth first.
  void forEachObject(const std::function<void(GameObject&)>& fn) const;
  /// Every object active in the hierarchy, in the same order; a hidden or destroyed
  /// object hides its subtree without a visit.
  template <class F>
  void forEachActiveObject(F&& fn) const {
    for (size_t i = 0; i < roots_.size(); ++i) visitActive(*roots_[i], fn);
    for (size_t i = 0; i < kept_.size(); ++i) visitActive(*kept_[i], fn);
  }

  /// Asks for a scene by name; carried out at the frame's end; the last request wins.
  /// The scene is leaving from then on.
  void requestLoad(std::string name);
  /// The scene is on its way out (a fade before its load has begun): from now until the
  /// next scene is installed no button answers, so nothing new starts in a dying scene.
  void beginLeaving() { leaving_ = true; }
  /// A load was refused: the scene stays and answers again.
  void stay() { leaving_ = false; }
  /// From requestLoad or beginLeaving until the next scene is installed (or stay()).
  bool leaving() const { return leaving_; }
  /// True while a pop-up stands over the scene: an active UI image catches input (a veil)
  /// or a screen layer takes all input (an ad, a grown-ups' pop-up).
  bool veiled() const;
  /// The scene asked for this frame (empty and false when none is).
  const std::string& pendingLoad() const { return pending_; }
  bool hasPendingLoad() const { return hasPending_; }
  /// Hands the scene asked for to the engine, which loads it; none is pending after.
  void takePendingLoad(std::string& name);
  /// Replaces the current scene now: the old objects (but kept ones), sequences and tweens
  /// end; the new scripts are created in file order, then started in file order.
  void install(LoadedScene scene);

  /// Runs one frame on an input frame whose time the caller has already begun.
  void frame(const InputQueue::Frame& in);
  /// Builds the picture of this frame (also runs the overlay pass).
  void draw(DrawList& out);
  /// Removes scripts and objects marked during the frame (after drawing).
  void endOfFrame();
  /// Real seconds until a frame would next change something by the passing of time (a
  /// sequence's wait, a tween, an animation, an awake body, live particles): 0 for the
  /// next frame, infinity when only input can change the scene.
  double nextDue() const;

  /// Draws over the whole screen this frame; scripts call it from onOverlay().
  void addOverlay(DrawItem item);
  /// The button a press here would click now: null where a screen layer, a veil or no
  /// button takes the press, or the scene is leaving.
  UIButton* buttonReached(Vec2 world) const;
  /// Adds a layer drawn and touched over the scene (once, however often added); it stays
  /// across scene loads until removed. The layer must outlive its place here.
  void addScreenLayer(ScreenLayer* layer);
  void removeScreenLayer(ScreenLayer* layer);
  /// The layer that takes all input now: of those that do, the one that began last.
  ScreenLayer* topLayer() const { return modal_.empty() ? nullptr : modal_.back(); }

  // Objects' side.
  /// Takes a root object into the world (among the kept ones when it is kept).
  void adoptRoot(std::unique_ptr<GameObject> o);
  /// Hands a root over (null when `o` is no root), as the object takes a parent.
  std::unique_ptr<GameObject> releaseRoot(GameObject* o);
  /// Moves a scene root among the kept ones (keepAcrossLoads).
  void moveToKept(GameObject* o);
  /// Hands a contact to the scripts of both objects (the physics world calls this).
  void deliverContact(GameObject& a, GameObject& b);

 private:
  void dispatchPointer(const InputQueue::Frame& in);
  void updateModal();
  void runScripts();
  void collectScripts(std::vector<std::pair<GameObject*, Script*>>& out) const;
  template <class F>
  static void visitActive(GameObject& o, F& fn) {
    if (!o.activeOwn() || o.destroyedSelf()) return;
    fn(o);
    for (size_t i = 0; i < o.childCount(); ++i) visitActive(*o.child(i), fn);
  }
  void destroyNow(GameObject& o);
  /// Whether UI takes a press here, and the button that gets it (null for a veil).
  bool uiAt(Vec3 world, UIButton*& button) const;
  GameObject* objectAt(Vec3 world) const;

  std::string sceneName_;
  Camera camera_;
  TweenManager tweens_;
  Scheduler sequences_;
  PhysicsWorld physics_;
  std::vector<std::unique_ptr<GameObject>> roots_, kept_;
  std::vector<ScreenLayer*> layers_;
  // The layers taking all input, in the order they began to (the last is on top).
  std::vector<ScreenLayer*> modal_;
  std::vector<DrawItem> overlayItems_;
  // Scratch of every frame, kept for its capacity.
  std::vector<std::pair<GameObject*, Script*>> frameScripts_, overlayScripts_;
  // A world item the draw walk met: a sprite's, or a particle's among drawParticles_.
  struct PendingDraw {
    const Sprite* sprite;
    Affine xf;
    uint32_t particle;
  };
  std::vector<uint64_t> drawKeys_, drawKeysMet_, drawKeysSorted_;
  std::vector<PendingDraw> drawPending_;
  std::vector<DrawItem> drawParticles_;
  std::string pending_;
  bool hasPending_ = false;
  bool leaving_ = false;
  // The gesture in progress: who owns it.
  enum class Gesture { None, Scene, UI, Layer } gesture_ = Gesture::None;
  UIButton* pressedButton_ = nullptr;
  GameObject* pressedObject_ = nullptr;
  ScreenLayer* pressedLayer_ = nullptr;
};

/// Shortcuts for scripts, to the running world (only while one exists): its tweens, its
/// camera, World::find.
inline TweenManager& tweens() { return World::current().tweens(); }
inline Camera& mainCamera() { return World::current().camera(); }
inline GameObject* find(std::string_view path) { return World::current().find(path); }
/// The scene object named "Main Camera", where scenes put their camera's scripts.
inline GameObject* mainCameraObject() { return World::current().find("Main Camera"); }
/// World::requestLoad: the scene by name, at the frame's end.
inline void loadScene(std::string name) { World::current().requestLoad(std::move(name)); }

}  // namespace engine
