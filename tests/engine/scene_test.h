#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/assets.h"
#include "engine/scene/script_registry.h"
#include "tests/harness/harness.h"
#include "tests/harness/temp_game.h"

namespace test {

/// The real engine over a throwaway game folder: tests write their own scene files and
/// fake art, load them and play frames.
class SceneTest : public ::testing::Test {
 protected:
  SceneTest() { engine::Assets::setRoot(game.dir()); }
  /// Writes the scene text to a file and opens it; fails the test when it is refused.
  void open(const std::string& json) { ASSERT_TRUE(h.loadFile(game.scene("main", json))) << h.error(); }

  TempGame game;
  Harness h;
};

}  // namespace test
