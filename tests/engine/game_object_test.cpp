// Scene objects: pose through parents, reparenting, activity, lookup and walks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/script_api.h"

namespace {
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Rotations go through sine and cosine, so even quarter turns come out a little off in float and
// poses are compared within this margin.
constexpr float kEps = 1e-4f;

// Compares x and y and leaves z out. The do/while makes the two checks one statement, so the macro
// also fits after an if without braces; v is evaluated twice and must have no side effects.
#define EXPECT_VEC2(v, ex, ey)    \
  do {                            \
    EXPECT_NEAR((v).x, ex, kEps); \
    EXPECT_NEAR((v).y, ey, kEps); \
  } while (0)

class GameObjects : public ::testing::Test {
 protected:
  // The world takes ownership, so the object is fetched back from the end of roots(); this relies
  // on adoptRoot appending. The reference holds for as long as the world keeps the object.
  GameObject& root(const std::string& name) {
    world.adoptRoot(std::make_unique<GameObject>(name));
    return *world.roots().back();
  }
  static GameObject& child(GameObject& parent, const std::string& name) {
    return parent.addChild(std::make_unique<GameObject>(name));
  }
  engine::World world;
};

// P's local (2, 1) is halved by G to (1, 0.5), turned by -90 degrees to (0.5, -1) and moved by 10
// to (10.5, -1). C's (1, 0) becomes (2, 3) in G's space after P doubles, turns and moves it, then
// (11.5, -1) in the world. Scaling before turning before moving is the order that gives these
// numbers.
TEST_F(GameObjects, WorldPoseGoesThroughRotatedAndScaledParents) {
  GameObject& g = root("G");
  g.setLocalPosition({10, 0});
  g.setLocalRotation(-90);
  g.setLocalScale({0.5f, 0.5f});
  GameObject& p = child(g, "P");
  p.setLocalPosition({2, 1});
  p.setLocalRotation(90);
  p.setLocalScale({2, 2});
  GameObject& c = child(p, "C");
  c.setLocalPosition({1, 0});
  c.setLocalRotation(30);

  EXPECT_VEC2(p.position(), 10.5f, -1);
  EXPECT_NEAR(p.rotation(), 0, kEps);
  EXPECT_VEC2(c.position(), 11.5f, -1);
  EXPECT_NEAR(c.rotation(), 30, kEps);
  EXPECT_VEC2(c.worldScale(), 1, 1);

  // Setting world values solves for the local ones.
  c.setPosition({0, 0});
  EXPECT_VEC2(c.position(), 0, 0);
  // P's turn and scale cancel G's, leaving a plain shift of (10.5, -1), so the local position is
  // the world one minus that shift.
  EXPECT_VEC2(c.localPosition(), -10.5f, 1);
  c.setRotation(45);
  EXPECT_NEAR(c.rotation(), 45, kEps);
  EXPECT_NEAR(c.localRotation(), 45, kEps);
  c.turnBy(-50);
  EXPECT_NEAR(c.rotation(), -5, kEps);
}

TEST_F(GameObjects, ReparentingKeepsTheWorldPose) {
  GameObject& p = root("P");
  p.setLocalPosition({1, 1, 1});
  p.setLocalRotation(90);
  p.setLocalScale({2, 2});
  GameObject& c = root("C");
  c.setLocalPosition({3, 4, 0});
  c.setLocalRotation(10);
  c.setLocalScale({1.5f, 1.5f});

  // C's offset from P is (2, 3); turned back by 90 degrees it is (3, -2), and halved by P's scale
  // (1.5, -1). C also leaves the list of roots, and its world z stays 0 although P sits at z = 1.
  c.setParent(&p);
  ASSERT_EQ(c.parent(), &p);
  EXPECT_EQ(world.roots().size(), 1u);
  EXPECT_VEC2(c.position(), 3, 4);
  EXPECT_NEAR(c.position().z, 0, kEps);
  EXPECT_NEAR(c.rotation(), 10, kEps);
  EXPECT_VEC2(c.worldScale(), 1.5f, 1.5f);
  EXPECT_VEC2(c.localPosition(), 1.5f, -1);
  EXPECT_EQ(world.find("P/C"), &c);

  c.setParent(nullptr);
  EXPECT_EQ(c.parent(), nullptr);
  EXPECT_EQ(world.find("C"), &c);
  EXPECT_VEC2(c.position(), 3, 4);
  EXPECT_NEAR(c.rotation(), 10, kEps);
  EXPECT_VEC2(c.localScale(), 1.5f, 1.5f);

  // An object cannot go under its own descendant.
  GameObject& gc = child(c, "GC");
  // The refused call leaves both links as they were; a cycle would give walks up the parents no
  // end.
  c.setParent(&gc);
  EXPECT_EQ(c.parent(), nullptr);
  EXPECT_EQ(gc.parent(), &c);
}

// An object's own flag is untouched when an ancestor is switched off, so switching the ancestor on
// again is enough to bring it back.
TEST_F(GameObjects, ActiveInHierarchyNeedsEveryAncestorActive) {
  GameObject& a = root("A");
  GameObject& b = child(a, "B");
  GameObject& c = child(b, "C");
  b.setActive(false);
  EXPECT_TRUE(a.activeInTree());
  EXPECT_TRUE(c.activeOwn());
  EXPECT_FALSE(c.activeInTree());
  b.setActive(true);
  EXPECT_TRUE(c.activeInTree());
  a.setActive(false);
  EXPECT_FALSE(c.activeInTree());
}

// The first root A has no children, so finding A/B/C means going on to the second root of that
// name, while plain A gives the first. Paths given to findChild start below the object and leave
// out its own name.
TEST_F(GameObjects, FindFollowsAPathOfNamesThroughSameNamedRoots) {
  root("A");
  GameObject& a2 = root("A");
  GameObject& b = child(a2, "B");
  GameObject& c = child(b, "C");
  GameObject& d = child(b, "D");
  EXPECT_EQ(world.find("A/B/C"), &c);
  EXPECT_EQ(world.find("A"), world.roots().front().get());
  EXPECT_EQ(a2.findChild("B/D"), &d);
  EXPECT_EQ(b.child(1), &d);
  EXPECT_EQ(b.child(2), nullptr);
  EXPECT_EQ(c.path(), "A/B/C");
  for (const char* missing : {"A/B/E", "A/C", "B", "", "A/B/C/D"}) EXPECT_EQ(world.find(missing), nullptr) << missing;
  EXPECT_EQ(a2.findChild(""), nullptr);
}

// The expected order also fixes the walk: a parent before its children and a whole branch before
// the next sibling. Objects without a sprite are passed over.
TEST_F(GameObjects, ForEachSpriteVisitsHiddenOnesToo) {
  GameObject& a = root("A");
  a.addSprite().order = 1;
  GameObject& hidden = child(a, "Hidden");
  hidden.setActive(false);
  hidden.addSprite().order = 2;
  child(hidden, "Deep").addSprite().order = 3;
  child(a, "Bare");
  std::vector<int> seen;
  a.forEachSprite([&](engine::Sprite& s) { seen.push_back(s.order); });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

// Adding a sprite again gives back the one already there. Box and polygon share a single collider
// place, which collider() reads whichever kind it holds.
TEST_F(GameObjects, OneComponentOfEachKindAndAPolygonReplacesABox) {
  GameObject& a = root("A");
  EXPECT_EQ(&a.addSprite(), &a.addSprite());
  a.addBoxCollider().size = {2, 2};
  a.addPolygonCollider().points = {{0, 0}, {1, 0}, {0, 1}};
  EXPECT_EQ(a.boxCollider(), nullptr);
  ASSERT_NE(a.polygonCollider(), nullptr);
  EXPECT_EQ(a.collider(), a.polygonCollider());
  a.removeCollider();
  EXPECT_EQ(a.collider(), nullptr);
}

}  // namespace
