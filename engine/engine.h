#pragma once
#include <memory>
#include <string>

#include "engine/adnet/ad_network.h"
#include "engine/input/input.h"
#include "engine/platform/interfaces.h"
#include "engine/render/draw_list.h"
#include "engine/scene/world.h"

namespace engine {

/// The loop around the world: takes the backend's input, runs the world's frame, draws
/// it, plays sound and carries out the scene load asked for during the frame.
class Engine {
 public:
  /// One engine at a time, over backends that outlive it; it opens no scene by itself.
  Engine(Renderer& renderer, Mixer& mixer, InputSource& input, Platform& platform);
  ~Engine();
  /// The engine of this run; only while one exists (asserted).
  static Engine& current();
  /// Whether an engine exists now.
  static bool exists();

  /// Loads a scene by name (or a scene file when `isFile`) at once; false with the error.
  bool open(const std::string& sceneOrFile, bool isFile, std::string& error);
  /// One whole frame of `dt` real seconds (capped by Time::maxFrame()). The renderer gets
  /// the frame only when its picture differs from the one it drew last, or it asks.
  void frame(float dt);
  /// A frame of `dt` that takes no input and draws nothing, for a loop that slept: the
  /// time it slept goes by in frames of the usual length, and the input that woke it
  /// comes in the frame after these.
  void catchUp(float dt);
  /// The last frame's picture went to the renderer.
  bool drewLastFrame() const { return drew_; }
  /// Real seconds until a frame would next change something without input (see
  /// World::nextDue; queued input and ad events are due at once).
  double nextDue() const;

  /// The one world, and the backends it was made over.
  World& world() { return world_; }
  Renderer& renderer() { return renderer_; }
  Mixer& mixer() { return mixer_; }
  Platform& platform() { return platform_; }
  /// The simulated ad network of this run; its ads are drawn over the world.
  adnet::AdNetwork& ads() { return *ads_; }
  /// Where input waits for its frame; a player or a test may push events into it directly.
  InputQueue& inputQueue() { return queue_; }
  /// The picture the renderer drew last (empty before the first frame).
  const DrawList& lastFrame() const { return drawList_; }
  /// Called after every frame (autoplay and tests watch from here).
  std::function<void()> afterFrame;
  /// Called as every scene opens, before its scripts start, by every engine of the run
  /// (the game puts its stored settings into effect here). None by default.
  static void setOnSceneOpening(std::function<void(Engine&)> hook);

 private:
  void run(float dt, bool live);
  void carryOutLoad();
  Renderer& renderer_;
  Mixer& mixer_;
  InputSource& input_;
  Platform& platform_;
  // Before the world: the ads outlive the scripts that hold them.
  std::shared_ptr<adnet::AdNetwork> ads_;
  World world_;
  InputQueue queue_;
  DrawList drawList_;  ///< the picture the renderer drew last
  DrawList next_;      ///< this frame's picture
  Vec2 drawnScreen_;
  bool drew_ = false, drawnAny_ = false;
  std::vector<InputEvent> events_;
};

}  // namespace engine
