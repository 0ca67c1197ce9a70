#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "engine/adnet/ad_settings.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"

namespace test {

/// Runs the real engine on the real scene files at a fixed step, headless, and plays
/// as a player would: presses, drags and releases at world positions or on objects.
class Harness {
 public:
  struct Options {
    float dt = 1.0f / 60.0f;
    uint64_t seed = 1;
    bool online = true;
    std::string prefsPath;          ///< empty: a fresh file in a temporary folder
    engine::adnet::AdSettings ads;  ///< how the simulated ad network answers
  };
  Harness();
  explicit Harness(Options opt);
  ~Harness();

  /// Opens a shipped scene by name; false (see error()) when it is refused.
  [[nodiscard]] bool load(const std::string& scene);
  [[nodiscard]] bool loadFile(const std::string& path);
  /// Writes a scene file's text to the temporary folder and opens it (tiny test scenes).
  [[nodiscard]] bool loadText(const std::string& sceneJson);
  const std::string& error() const { return error_; }
  std::string sceneName() const;

  void step(int frames = 1);
  void run(float seconds);
  /// Steps until pred() holds; false when `timeout` seconds of frames pass first.
  bool runUntil(const std::function<bool()>& pred, float timeout);
  bool runUntilScene(const std::string& name, float timeout);
  /// Plays from the loading screen to `until` with the autoplay players (farm, chips 0),
  /// calling `before` and `after` around every frame; the driver's report when it fails.
  std::string autoplay(const std::string& until, const std::function<void()>& before,
                       const std::function<void()>& after);

  // The pointer, in world units; by default the mouse, else a finger of a touch screen.
  static constexpr int64_t kMouse = engine::InputEvent::kMouse;
  void press(engine::Vec2 world, int64_t finger = kMouse);
  void moveTo(engine::Vec2 world, int64_t finger = kMouse);
  void release(int64_t finger = kMouse);
  /// Press, move in `steps` frames, release.
  void drag(engine::Vec2 from, engine::Vec2 to, int steps = 20, int64_t finger = kMouse);
  /// A press and a release on the centre of the named object, one frame apart.
  void tap(const std::string& path);
  void tapAt(engine::Vec2 world);
  /// Clicks a UI button by object path; false when it is missing or hidden.
  [[nodiscard]] bool click(const std::string& path);
  void back();
  /// A press and a release at a point of the screen, 0..1 with y down (ads on screen).
  void tapScreen(engine::Vec2 screen01);

  engine::GameObject* find(const std::string& path) const;
  engine::GameObject& get(const std::string& path) const;  ///< fails the test when absent
  template <class T>
  T* script(const std::string& path) const {
    auto* o = find(path);
    return o ? o->script<T>() : nullptr;
  }
  /// Pretends to be a screen of this many pixels from the next frame on.
  void setScreen(engine::Vec2 px) { renderer_.size = px; }

  /// The first script of a kind anywhere in the scene (a station's level script), or null.
  template <class T>
  T* firstScript() const {
    T* found = nullptr;
    engine_->world().forEachObject([&](engine::GameObject& o) {
      for (auto& s : o.scripts())
        if (auto* t = dynamic_cast<T*>(s.get()); t && !found) found = t;
    });
    return found;
  }
  /// Screen pixels of a world position, through the real camera.
  engine::Vec2 toScreen(engine::Vec2 world) const;

  engine::Engine& engine() { return *engine_; }
  engine::World& world() { return engine_->world(); }
  headless::RecordingMixer& mixer() { return mixer_; }
  headless::HeadlessPlatform& platform() { return platform_; }
  /// Input that has arrived and waits for the next live frame to take it.
  headless::ScriptedInput& input() { return input_; }
  headless::NullRenderer& renderer() { return renderer_; }
  engine::adnet::AdNetwork& ads() { return engine_->ads(); }
  const std::vector<std::string>& log() const { return log_; }
  bool logged(const std::string& fragment) const;
  const std::string& prefsPath() const { return prefsPath_; }

 private:
  void push(engine::InputEvent::Kind k, engine::Vec2 world, int64_t finger = kMouse);
  Options opt_;
  std::string prefsPath_, tempDir_, error_;
  headless::NullRenderer renderer_;
  headless::RecordingMixer mixer_;
  headless::ScriptedInput input_;
  headless::HeadlessPlatform platform_;
  std::unique_ptr<engine::Engine> engine_;
  std::vector<std::string> log_;
  engine::Vec2 pointer_;
};

}  // namespace test
