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
  Engine(Renderer& renderer, Mixer& mixer, InputSource& input, Platform& platform);
  ~Engine();
  static Engine& current();
  static bool exists();

  /// Loads a scene by name (or a scene file when `isFile`) at once; false with the error.
  bool open(const std::string& sceneOrFile, bool isFile, std::string& error);
  /// One whole frame of `dt` real seconds (capped by Time::maxFrame()).
  void frame(float dt);

  World& world() { return world_; }
  Renderer& renderer() { return renderer_; }
  Mixer& mixer() { return mixer_; }
  Platform& platform() { return platform_; }
  /// The simulated ad network of this run; its ads are drawn over the world.
  adnet::AdNetwork& ads() { return *ads_; }
  InputQueue& inputQueue() { return queue_; }
  const DrawList& lastFrame() const { return drawList_; }
  /// Called after every frame (autoplay and tests watch from here).
  std::function<void()> afterFrame;
  /// Called as every scene opens, before its scripts start, by every engine of the run
  /// (the game puts its stored settings into effect here). None by default.
  static void setOnSceneOpening(std::function<void(Engine&)> hook);

 private:
  void carryOutLoad();
  Renderer& renderer_;
  Mixer& mixer_;
  InputSource& input_;
  Platform& platform_;
  // Before the world: the ads outlive the scripts that hold them.
  std::shared_ptr<adnet::AdNetwork> ads_;
  World world_;
  InputQueue queue_;
  DrawList drawList_;
  std::vector<InputEvent> events_;
};

}  // namespace engine
