#pragma once
#include <functional>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

/// A UI button: a press and a release on it while interactable is a click, which calls
/// every handler in the order they were added. It always catches the pointer while its
/// object is shown, interactable or not, so a dead button never lets a press through.
class UIButton : public Component {
 public:
  using Component::Component;
  Vec2 size{1.2f, 1.2f};  ///< touch area at scale 1, centred on the object
  bool interactable = true;
  bool pressed = false;  ///< held down now; drawn at 0.9 scale
  /// Adds a handler for every click from now on.
  void onClick(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
  /// Called for a press and a release on it while it is not interactable, so that a dead
  /// button may still say why (a locked choice asks how to open it).
  void onRefusedTap(std::function<void()> handler) { refused_.push_back(std::move(handler)); }
  /// Drops both kinds of handler.
  void clearHandlers() {
    handlers_.clear();
    refused_.clear();
  }
  /// Runs the handlers as a click does (the engine calls this; tests may too).
  void click();
  /// Runs the refused-tap handlers, as a tap on it while not interactable does.
  void refuseTap();
  /// The touch area in world units; empty while its object is not active.
  Bounds rect() const;

 private:
  static void run(const std::vector<std::function<void()>>& handlers);
  std::vector<std::function<void()>> handlers_;
  std::vector<std::function<void()>> refused_;
};

}  // namespace engine
