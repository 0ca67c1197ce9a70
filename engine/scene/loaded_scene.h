#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

class GameObject;

/// A scene built from its file and bound, not yet running.
struct LoadedScene {
  std::string name, file;
  float halfHeight = 3.6f;
  Vec2 cameraCenter;
  Color background{0.62f, 0.86f, 1.0f, 1};
  std::vector<std::unique_ptr<GameObject>> roots;
  LoadedScene();
  LoadedScene(LoadedScene&&) noexcept;
  LoadedScene& operator=(LoadedScene&&) noexcept;
  ~LoadedScene();
};

}  // namespace engine
