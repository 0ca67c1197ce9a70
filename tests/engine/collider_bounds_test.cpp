// Collider bounds: the world box of the shape after position, rotation and scale.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/script_api.h"

namespace {
using engine::Bounds;
using engine::GameObject;
using engine::Vec2;

// Checks the upright world box that a collider reports for its shape. A table poses one box by
// itself, a second test puts a box and a triangle under a turned and scaled parent, and a third
// switches the collider, its object and its parent off in turn. The fixture's world owns the
// objects, so the references the tests use last as long as it keeps them.
struct BoxCase {
  const char* what;
  Vec2 pos;
  float rot;
  Vec2 scale, size, offset, min, max;
};

class ColliderBounds : public ::testing::TestWithParam<BoxCase> {
 protected:
  GameObject& root(const char* name) {
    // The world takes over the new object, so the reference is fetched back from the end of its
    // root list.
    world.adoptRoot(std::make_unique<GameObject>(name));
    return *world.roots().back();
  }
  engine::World world;
};

void expectBox(const Bounds& b, Vec2 min, Vec2 max) {
  // An empty box ends the check here, before its corners are read.
  ASSERT_FALSE(b.empty);
  EXPECT_NEAR(b.min.x, min.x, 1e-4f);
  EXPECT_NEAR(b.min.y, min.y, 1e-4f);
  EXPECT_NEAR(b.max.x, max.x, 1e-4f);
  EXPECT_NEAR(b.max.y, max.y, 1e-4f);
}

TEST_P(ColliderBounds, BoxAfterTheObjectsPose) {
  const BoxCase& c = GetParam();
  GameObject& o = root("O");
  o.setLocalPosition(c.pos);
  o.setLocalRotation(c.rot);
  o.setLocalScale(c.scale);
  auto& box = o.addBoxCollider();
  box.size = c.size;
  box.offset = c.offset;
  expectBox(box.bounds(), c.min, c.max);
}

// A 2 by 2 box has its corners at the square root of 2 from its centre. Turned by 45 degrees they
// point along the axes, so the box grows to that distance on every side.
constexpr float kR2 = 1.41421356f;
// In the turned offset case, offset (1, 0) becomes (0, 1) and the 2 by 1 box stands upright,
// giving y from 0 to 2. The mirrored case moves the centre to x = -1, and min must still be the
// smaller corner.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColliderBounds,
    ::testing::Values(BoxCase{"plain", {1, 2}, 0, {1, 1}, {2, 1}, {0, 0}, {0, 1.5f}, {2, 2.5f}},
                      BoxCase{"quarter turn", {1, 2}, 90, {1, 1}, {2, 1}, {0, 0}, {0.5f, 1}, {1.5f, 3}},
                      BoxCase{
                          "eighth turn", {1, 2}, 45, {1, 1}, {2, 2}, {0, 0}, {1 - kR2, 2 - kR2}, {1 + kR2, 2 + kR2}},
                      BoxCase{"scaled", {1, 2}, 0, {2, 3}, {1, 1}, {0, 0}, {0, 0.5f}, {2, 3.5f}},
                      BoxCase{"offset turns with it", {0, 0}, 90, {1, 1}, {2, 1}, {1, 0}, {-0.5f, 0}, {0.5f, 2}},
                      BoxCase{"mirrored", {0, 0}, 0, {-1, 1}, {2, 1}, {1, 0}, {-2, -0.5f}, {0, 0.5f}}),
    [](const auto& c) {
      // Test names may not hold spaces, so the readable case names get underscores.
      std::string n = c.param.what;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(ColliderBounds, ShapesUnderATurnedScaledParent) {
  GameObject& p = root("P");
  p.setLocalRotation(90);
  p.setLocalScale({2, 2});
  GameObject& box = p.addChild(std::make_unique<GameObject>("Box"));
  box.setLocalPosition({1, 0});
  box.addBoxCollider().size = {1, 1};
  // The parent doubles (1, 0) to (2, 0) and turns it to (0, 2). The side of 1 becomes 2, so the
  // box reaches 1 each way from there.
  expectBox(box.collider()->bounds(), {-1, 1}, {1, 3});

  GameObject& tri = p.addChild(std::make_unique<GameObject>("Tri"));
  tri.addPolygonCollider().points = {{0, 0}, {2, 0}, {0, 1}};
  // Doubled and turned, the points become (0, 0), (0, 4) and (-2, 0).
  expectBox(tri.collider()->bounds(), {-2, 0}, {0, 4});
}

TEST_F(ColliderBounds, SwitchedOffOrHiddenMeansEmpty) {
  GameObject& p = root("P");
  GameObject& o = p.addChild(std::make_unique<GameObject>("O"));
  auto& box = o.addBoxCollider();
  box.size = {4, 4};
  // This box covers far more than the collider, so a missed intersection can only come from the
  // collider being empty. It is asked both ways round.
  Bounds everything;
  everything.add({-100, -100});
  everything.add({100, 100});
  auto expectEmpty = [&](const char* why) {
    Bounds b = box.bounds();
    EXPECT_TRUE(b.empty) << why;
    EXPECT_FALSE(b.contains({0, 0})) << why;
    EXPECT_FALSE(b.intersects(everything)) << why;
    EXPECT_FALSE(everything.intersects(b)) << why;
  };
  // The origin is inside at first, so the later misses are due to the switches.
  ASSERT_TRUE(box.bounds().contains({0, 0}));
  box.setEnabled(false);
  expectEmpty("switched off");
  box.setEnabled(true);
  o.setActive(false);
  expectEmpty("object hidden");
  o.setActive(true);
  p.setActive(false);
  expectEmpty("parent hidden");
  p.setActive(true);
  EXPECT_TRUE(box.bounds().intersects(everything));
}

}  // namespace
