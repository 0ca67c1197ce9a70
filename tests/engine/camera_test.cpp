// The camera: letterboxing into any window and screen <-> world both ways.
#include <gtest/gtest.h>

#include "engine/scene/camera.h"

namespace {
using engine::Camera;
using engine::Vec2;
using engine::Vec3;

// Checks the viewport a camera fits into a window and its mapping between screen and world. One
// parameterised test takes the window sizes from a table, sets the same view for all of them, then
// checks the viewport, the corners, the round trip and the bars. A second test changes the aspect
// alone.
struct Window {
  const char* what;
  Vec2 size;
  engine::Viewport expected;
};

class CameraWindows : public ::testing::TestWithParam<Window> {};

TEST_P(CameraWindows, TheViewIsLetterboxedAndMapsBothWays) {
  const Window& w = GetParam();
  Camera cam;
  cam.halfHeight = 3.6f;
  // Half the height is 3.6, so half the width is 3.6 * 1.5 = 5.4. Around the centre (1, -0.5) the
  // view spans x from -4.4 to 6.4 and y from -4.1 to 3.1.
  cam.setAspect(1.5f);
  cam.center = {1, -0.5f};
  cam.setScreen(w.size);
  engine::Viewport v = cam.viewport();
  EXPECT_NEAR(v.x, w.expected.x, 1e-3f);
  EXPECT_NEAR(v.y, w.expected.y, 1e-3f);
  EXPECT_NEAR(v.w, w.expected.w, 1e-3f);
  EXPECT_NEAR(v.h, w.expected.h, 1e-3f);
  EXPECT_NEAR(v.w / v.h, 1.5f, 1e-4f);

  // The view's corners land on the viewport's corners (y up in the world, down on screen).
  Vec3 topLeft = cam.screenToWorld({v.x, v.y});
  EXPECT_NEAR(topLeft.x, 1 - 5.4f, 1e-4f);
  EXPECT_NEAR(topLeft.y, -0.5f + 3.6f, 1e-4f);
  Vec3 bottomRight = cam.screenToWorld({v.x + v.w, v.y + v.h});
  EXPECT_NEAR(bottomRight.x, 1 + 5.4f, 1e-4f);
  EXPECT_NEAR(bottomRight.y, -0.5f - 3.6f, 1e-4f);

  // The last point lies outside the view, so the mapping must also hold beyond its edges.
  for (Vec3 p : {Vec3{0, 0}, Vec3{-4.2f, -2.1f}, Vec3{6, 3}, Vec3{-6, 3.59f}}) {
    Vec3 back = cam.screenToWorld(cam.worldToScreen(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f) << w.what;
    EXPECT_NEAR(back.y, p.y, 1e-3f) << w.what;
    EXPECT_EQ(back.z, 0);
  }
  // A point in a bar lies outside the view.
  if (v.x > 0) {
    EXPECT_LT(cam.screenToWorld({v.x / 2, v.y + 1}).x, 1 - 5.4f);
  }
  if (v.y > 0) {
    EXPECT_GT(cam.screenToWorld({v.x + 1, v.y / 2}).y, -0.5f + 3.6f);
  }
}

// A 1920 by 1080 window is too wide: 1080 * 1.5 = 1620, and the 300 left over make two bars of
// 150. An 800 by 1000 window is too tall: 800 / 1.5 = 533.333, which leaves 233.333 above and
// below.
INSTANTIATE_TEST_SUITE_P(Windows, CameraWindows,
                         ::testing::Values(Window{"exact", {1200, 800}, {0, 0, 1200, 800}},
                                           Window{"wide", {1920, 1080}, {150, 0, 1620, 1080}},
                                           Window{"tall", {800, 1000}, {0, 233.333f, 800, 533.333f}},
                                           Window{"square", {1000, 1000}, {0, 166.667f, 1000, 666.667f}},
                                           Window{"phone_landscape", {2400, 1080}, {390, 0, 1620, 1080}}),
                         [](const auto& c) { return std::string(c.param.what); });

TEST(Camera, AspectSetByAScriptWidensTheView) {
  Camera cam;
  cam.setScreen({1600, 900});
  cam.setAspect(16.0f / 9);
  EXPECT_NEAR(cam.viewport().w, 1600, 1e-3f);
  // The height of the view stays and only the width follows the aspect, so the right edge is at
  // 3.6 * 16 / 9 = 6.4.
  EXPECT_NEAR(cam.screenToWorld({1600, 450}).x, 3.6f * 16 / 9, 1e-3f);
  cam.setAspect(0);  // nonsense is clamped, never a division by zero
  EXPECT_GT(cam.aspect, 0);
}

}  // namespace
