// The play area's edge on screens wider or taller than it: an object that reaches into the
// view is drawn whole, as scenery is, never sliced where the view ends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "backends/sdl/offscreen_target.h"
#include "engine/scene/camera.h"
#include "tests/game/flow_statics.h"
#include "tests/harness/harness.h"

namespace {
using engine::Vec2;

// Pixels that differ between two pictures of the same size.
long differing(const sdl::OffscreenTarget& a, const sdl::OffscreenTarget& b) {
  long n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

// Whether the item's box, in world units, reaches over the view's edge.
bool crossesTheEdge(const engine::DrawItem& it, const engine::DrawList& f) {
  const engine::Affine& m = it.xf;
  float hw = 0.5f * (std::abs(m.a) + std::abs(m.c)), hh = 0.5f * (std::abs(m.b) + std::abs(m.d));
  float vx = f.halfHeight * f.aspect, vy = f.halfHeight, x = m.tx - f.cameraCenter.x, y = m.ty - f.cameraCenter.y;
  bool reaches = x + hw > -vx && x - hw < vx && y + hh > -vy && y - hh < vy;
  bool inside = x - hw >= -vx && x + hw <= vx && y - hh >= -vy && y + hh <= vy;
  return reaches && !inside;
}

struct EdgeCase {
  const char* scene;
  float seconds[3];
};

class PlayEdge : public ::testing::TestWithParam<EdgeCase> {};

// Each object that crosses the edge, drawn alone as it is and drawn alone as scenery
// (which goes on past the view), gives the same picture.
TEST_P(PlayEdge, ObjectsCrossingItAreDrawnWhole) {
  test::resetFlowStatics();
  test::Harness::Options o;
  o.online = false;
  test::Harness h(o);
  ASSERT_TRUE(h.load(GetParam().scene)) << h.error();
  float at = 0;
  int crossing = 0;
  for (float t : GetParam().seconds) {
    h.run(t - at);
    at = t;
    const engine::DrawList& frame = h.engine().lastFrame();
    for (Vec2 size : {Vec2{2400, 1080}, Vec2{1024, 768}}) {
      sdl::OffscreenTarget asIs(int(size.x), int(size.y)), whole(int(size.x), int(size.y));
      for (const engine::DrawItem& it : frame.world) {
        if (it.backdrop || !crossesTheEdge(it, frame)) continue;
        ++crossing;
        engine::DrawList one = frame;
        one.ui.clear();
        one.overlay.clear();
        one.ads.clear();
        one.background = {0, 0, 0, 1};
        one.world = {it};
        asIs.renderer().draw(one);
        one.world[0].backdrop = true;
        whole.renderer().draw(one);
        EXPECT_EQ(differing(asIs, whole), 0)
            << it.art << " at " << t << " s on " << size.x << "x" << size.y << " is cut at the play edge";
      }
    }
  }
  EXPECT_GT(crossing, 0) << "no object crosses the edge: the case shows nothing";
}

INSTANTIATE_TEST_SUITE_P(Scenes, PlayEdge,
                         ::testing::Values(EdgeCase{"1. MainMenu Scene", {1, 4, 9}},
                                           EdgeCase{"4. Washing Potatoes(Factory)", {1, 3, 6}},
                                           EdgeCase{"5. MiniGame", {2, 5, 9}}),
                         [](const ::testing::TestParamInfo<EdgeCase>& p) {
                           std::string s;
                           for (char c : std::string(p.param.scene))
                             if (std::isalnum(static_cast<unsigned char>(c))) s += c;
                           return s;
                         });

}  // namespace
