/*
 * Drops bodies into small rooms loaded from JSON and checks where they come to rest, what they
 * touch and how they react to changes made while running. The Physics fixture loads the same room
 * anew for each of its tests; the conveyor and long-fall tests build their own scenes. Tests
 * change an object, advance time with h.step() or h.run(), then read its position, since a change
 * shows in the simulation once it steps. Expected heights follow from the sizes: the top of what
 * lies below plus half the height of what rests on it.
 */
#include <gtest/gtest.h>

#include "engine/scene/script_registry.h"
#include "engine/script_api.h"
#include "tests/harness/harness.h"

namespace {
using engine::GameObject;
using engine::Vec2;

// Adds a name for every contact reported, repeats included, so the length of the list tells how
// often contact was raised.
class ContactLog : public engine::Script {
 public:
  void onContact(GameObject& other) override { touched.push_back(other.name()); }
  std::vector<std::string> touched;
};

// A floor, a wall at x = 3 and a box dropped from a height; each with a ContactLog.
const char* kRoom = R"({ "scene": "physics room", "objects": [
  { "name": "floor", "position": [0, -1], "boxCollider": { "size": [20, 1] },
    "scripts": [ { "class": "ContactLog" } ] },
  { "name": "wallCollider", "position": [3, 1], "boxCollider": { "size": [0.4, 4] } },
  { "name": "box", "position": [0, 1], "boxCollider": { "size": [0.5, 0.5] }, "body": {},
    "scripts": [ { "class": "ContactLog" } ] } ] })";

class Physics : public ::testing::Test {
 protected:
  // The room names ContactLog as a script class, so it must be registered before loading.
  void SetUp() override {
    engine::ScriptRegistry::global().add<ContactLog>("ContactLog");
    ASSERT_TRUE(h.loadText(kRoom)) << h.error();
  }
  Vec2 pos(const char* name) { return h.get(name).position().xy(); }
  engine::Body& body(const char* name) { return *h.get(name).body(); }
  test::Harness h;
};

TEST_F(Physics, BoxFallsAndRestsOnTheFloor) {
  h.run(1.5f);
  EXPECT_NEAR(pos("box").y, -0.25f, 0.03f);  // floor top at -0.5, half box 0.25
  EXPECT_NEAR(pos("box").x, 0.0f, 0.01f);
}

// Two seconds leave the box lying on the floor for a while, yet each list has one name: contact is
// reported when it begins and not again while it lasts.
TEST_F(Physics, ContactBeginReachesBothScriptsOnce) {
  h.run(2.0f);
  auto& onBox = h.script<ContactLog>("box")->touched;
  auto& onFloor = h.script<ContactLog>("floor")->touched;
  EXPECT_EQ(onBox, std::vector<std::string>{"floor"});
  EXPECT_EQ(onFloor, std::vector<std::string>{"box"});
}

TEST_F(Physics, RebuildingAShapeUnderARestingBodyRaisesNoSecondContact) {
  h.run(1.5f);
  for (int i = 0; i < 30; ++i) {
    // The width goes through 1.000, 1.001 and 1.002, so it differs at each step and the shape has
    // to be rebuilt under the box. A rebuild that counted as a new touch would raise the total
    // above 1.
    h.get("floor").setLocalScale({1.0f + 0.001f * float(i % 3), 1.0f});
    h.step();
  }
  EXPECT_EQ(h.script<ContactLog>("floor")->touched.size(), 1u);
}

TEST_F(Physics, TriggerReportsContactButDoesNotStopTheBody) {
  GameObject& zone = h.get("floor");
  zone.collider()->sensor = true;
  h.run(1.0f);
  // The floor spans -1.5 to -0.5, so a centre below -1.5 has gone right through it.
  EXPECT_LT(pos("box").y, -1.5f) << "fell through the sensor";
  EXPECT_EQ(h.script<ContactLog>("floor")->touched, std::vector<std::string>{"box"});
}

TEST_F(Physics, SwitchedOffColliderFallsThroughAndCanBeSwitchedBackOn) {
  h.run(1.0f);
  h.get("box").collider()->setEnabled(false);
  h.run(0.3f);
  // At rest the centre is at -0.25, so -0.6 can be reached only by sinking into the floor.
  EXPECT_LT(pos("box").y, -0.6f);
  h.get("box").collider()->setEnabled(true);
  // The box has dropped into or below the floor by now, so it is lifted above it to land afresh.
  h.get("box").setPosition({0, 1, 0});
  h.run(1.5f);
  EXPECT_NEAR(pos("box").y, -0.25f, 0.03f);
}

// The first three flags are the axes frozen, the last three the motion expected. The same body is
// used for all cases, so its position, turn, flags and velocities are set again each time.
TEST_F(Physics, FrozenAxesHoldAgainstGravityAndVelocity) {
  struct Case {
    const char* what;
    bool x, y, rot;
    bool xMoves, yMoves, turns;
  };
  const Case cases[] = {
      {"nothing", false, false, false, true, true, true},  {"y", false, true, false, true, false, true},
      {"x", true, false, false, false, true, true},        {"x and y", true, true, false, false, false, true},
      {"rotation", false, false, true, true, true, false}, {"all", true, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& box = h.get("box");
    box.setPosition({-2, 3, 0});
    box.setRotation(0);
    engine::Body& b = *box.body();
    b.freezeX = c.x;
    b.freezeY = c.y;
    b.freezeRotation = c.rot;
    b.setVelocity({2, 0});
    b.setAngularVelocity(90);
    // Unhindered, half a second takes it 1 unit along x and 45 degrees round, far past the limits
    // of 0.1 and 5 below, and still leaves it short of the wall.
    h.run(0.5f);
    EXPECT_EQ(std::fabs(pos("box").x + 2) > 0.1f, c.xMoves) << pos("box").x;
    EXPECT_EQ(std::fabs(pos("box").y - 3) > 0.1f, c.yMoves) << pos("box").y;
    EXPECT_EQ(std::fabs(box.rotation()) > 5, c.turns) << box.rotation();
  }
}

// The frozen box hangs at y = 2 and must not give way under the other, whose centre comes to rest
// at 2 + 0.25 + 0.25 = 2.5.
TEST_F(Physics, FreezingAllLetsOthersLandOnIt) {
  GameObject& box = h.get("box");
  box.setPosition({0, 2, 0});
  box.body()->freezeAll(true);
  auto other = std::make_unique<GameObject>("other");
  other->setPosition({0, 3.5f, 0});
  other->addBoxCollider().size = {0.5f, 0.5f};
  other->addBody();
  // The world owns the object from here on, so it is looked up by name afterwards.
  h.world().adoptRoot(std::move(other));
  h.run(1.5f);
  EXPECT_NEAR(pos("box").y, 2.0f, 0.001f);
  EXPECT_NEAR(pos("other").y, 2.5f, 0.03f);
}

TEST_F(Physics, TeleportMovesTheBodyAndKeepsItsVelocity) {
  body("box").setVelocity({1, 0});
  h.step();
  h.get("box").setPosition({-5, 2, 0});
  h.step();
  // One step of a sixtieth at speed 1 follows the move, so the box is that much past -5: the new
  // position is taken first and the old velocity then carries on.
  EXPECT_NEAR(pos("box").x, -5 + 1.0f / 60, 0.01f);
  EXPECT_NEAR(pos("box").y, 2.0f, 0.02f);
  EXPECT_NEAR(body("box").velocity().x, 1.0f, 0.01f);
}

TEST_F(Physics, AFastBodyDoesNotPassThroughAWall) {
  h.run(1.0f);
  body("box").setVelocity({114, 0});  // 1.9 units a step: from 0 it would land at 3.8
  h.run(0.5f);
  // The wall's left face is at 2.8, so a centre short of it has not got through; resting against
  // the wall it would be near 2.55.
  EXPECT_LT(pos("box").x, 2.8f);
}

// Far from everything a fast body is stepped without continuous collision; nearing a thin
// ledge it is swept again and lands on it.
TEST(PhysicsFall, AFastBodyFromFarAwayStillLandsOnAThinLedge) {
  test::Harness h;
  ASSERT_TRUE(h.loadText(R"({ "scene": "drop", "objects": [
    { "name": "ledge", "position": [0, -60], "boxCollider": { "size": [4, 0.1] } },
    { "name": "box", "position": [0, 0], "boxCollider": { "size": [0.5, 0.5] }, "body": {} } ] })"))
      << h.error();
  h.step();
  h.get("box").body()->setVelocity({0, -150});  // 2.5 units a step, the ledge 0.1 thick
  h.run(2.0f);
  // The ledge's top is at -59.95, and half the box adds 0.25.
  EXPECT_NEAR(h.get("box").position().y, -59.7f, 0.05f);
}

TEST_F(Physics, MoveTowardsFollowsTheTargetAndWallsStopIt) {
  h.run(1.0f);
  h.step();
  // The target is reached within a single step, against gravity.
  body("box").moveTowards({1.0f, 0.5f});
  h.step();
  EXPECT_NEAR(pos("box").x, 1.0f, 0.01f);
  EXPECT_NEAR(pos("box").y, 0.5f, 0.01f);
  // Carried past the wall at x = 3 (its left face at 2.8): the body stops against it.
  for (int i = 0; i < 30; ++i) {
    // The targets run on to x = 6.8, far beyond the wall, so the pull towards them goes on while
    // the wall holds the box back.
    body("box").moveTowards({1.0f + 0.2f * float(i), 0.5f});
    h.step();
  }
  // Pressed against the wall the centre is at 2.8 - 0.25 = 2.55. The lower bound shows that it did
  // get there instead of stopping early.
  EXPECT_LT(pos("box").x, 2.8f - 0.2f);
  EXPECT_GT(pos("box").x, 2.3f);
  // Released, it drops from rest instead of flying off.
  h.step();
  // This step came without a moveTowards call, which is what releases the body: the pull has to be
  // asked for again at each step.
  EXPECT_NEAR(body("box").velocity().x, 0.0f, 0.3f);
}

TEST_F(Physics, RemovedBodyLeavesAStaticColliderAndAddedOneFalls) {
  h.run(0.2f);
  h.get("box").removeBody();
  Vec2 held = pos("box");
  h.run(0.5f);
  EXPECT_NEAR(pos("box").y, held.y, 1e-5f);
  auto other = std::make_unique<GameObject>("other");
  other->setPosition({0, 3, 0});
  other->addBoxCollider().size = {0.5f, 0.5f};
  h.world().adoptRoot(std::move(other));
  h.run(0.5f);
  EXPECT_NEAR(pos("other").y, 3.0f, 1e-5f) << "no body yet: static";
  h.get("other").addBody();
  h.run(1.5f);
  EXPECT_NEAR(pos("other").y, held.y + 0.5f, 0.03f) << "lands on the box that lost its body";
}

// A hidden body keeps its place while time passes, and falls once it is shown again.
TEST_F(Physics, HiddenBodyHoldsAndShownAgainFalls) {
  h.get("box").setActive(false);
  h.run(0.5f);
  EXPECT_NEAR(pos("box").y, 1.0f, 1e-5f);
  h.get("box").setActive(true);
  h.run(0.3f);
  EXPECT_LT(pos("box").y, 0.8f);
}

TEST_F(Physics, ShrinkingAColliderRebuildsItsShape) {
  h.get("box").setPosition({2, 0, 0});
  h.run(1.0f);
  EXPECT_NEAR(pos("box").y, -0.25f, 0.03f);
  // The floor now reaches from -1 to 1, while the box's left side is at 1.75. It was at rest, so
  // it must also start moving again when its support goes.
  h.get("floor").setLocalScale({0.1f, 1});  // now 2 wide: the box at x = 2 has no floor
  h.run(0.5f);
  EXPECT_LT(pos("box").y, -0.6f);
}

// A static collider that went unchanged for a while still follows what changes it later:
// its parent's move, and its settings set straight on the fields.
TEST_F(Physics, ResettledStaticColliderFollowsItsParentAndItsFields) {
  // The ledge sits at its parent's origin, and only the parent is moved later, so the change
  // reaches the collider through the hierarchy alone. Its top is then at 0.1, which puts the box
  // at 0.35.
  auto stand = std::make_unique<GameObject>("stand");
  stand->setPosition({10, 0, 0});
  auto ledge = std::make_unique<GameObject>("ledge");
  ledge->addBoxCollider().size = {1, 0.2f};
  stand->addChild(std::move(ledge));
  h.world().adoptRoot(std::move(stand));
  h.run(0.1f);
  h.get("stand").setPosition({0, 0, 0});
  h.run(1.0f);
  EXPECT_NEAR(pos("box").y, 0.35f, 0.03f) << "rests on the ledge that came under it";
  // Set on the field and not through setEnabled(), so the engine has to notice the change by
  // itself.
  h.get("stand/ledge").collider()->enabled = false;
  h.run(1.0f);
  EXPECT_NEAR(pos("box").y, -0.25f, 0.03f) << "falls through the ledge, switched off";
}

TEST_F(Physics, ZeroTimeScaleFreezesTheWorld) {
  h.run(0.2f);
  Vec2 before = pos("box");
  engine::Time::setTimeScale(0);
  h.run(0.5f);
  engine::Time::setTimeScale(1);
  EXPECT_EQ(pos("box"), before);
}

TEST_F(Physics, AnHourMinimisedRunsAtMostAThirdOfASecondOfStepsThenOneAFrame) {
  // The drop of the box after each frame of a sixtieth: one fixed step each.
  std::vector<float> drop{0};
  for (int i = 0; i < 30; ++i) {
    h.step();
    drop.push_back(1 - pos("box").y);
  }
  // Loading the room again puts the box back at its start, so its fall follows the recorded one.
  ASSERT_TRUE(h.loadText(kRoom)) << h.error();
  h.engine().frame(3600);  // the window comes back after an hour
  // Finds the recorded drop that matches the present one. A falling box is lower after each step,
  // so a match gives one number of steps; -1 and a failure mean that it fell by a part of a step
  // or beyond the record.
  auto stepsSoFar = [&] {
    float d = 1 - pos("box").y;
    for (size_t k = 0; k < drop.size(); ++k)
      if (std::abs(drop[k] - d) < 1e-5f) return int(k);
    ADD_FAILURE() << "a drop of " << d << " matches no whole number of steps";
    return -1;
  };
  int first = stepsSoFar();
  EXPECT_GE(first, 1);
  // A third of a second at 60 steps a second is 20.
  EXPECT_LE(first, 20) << "more than a third of a second of physics in one frame";
  for (int i = 1; i <= 3; ++i) {
    h.step();
    // The rest of the hour must be dropped: if it were still owed, these frames would run more
    // than one step each.
    EXPECT_EQ(stepsSoFar(), first + i) << "no catch-up afterwards";
  }
}

TEST_F(Physics, OverlapCircleFindsTheCollidersItTouches) {
  auto names = [&](Vec2 c, float r) {
    std::vector<std::string> out;
    for (auto* col : engine::overlapCircle(c, r)) out.push_back(col->gameObject().name());
    return out;
  };
  using V = std::vector<std::string>;
  // The gap to the wall is 0.15 here, less than the radius, and 0.25 on the next line, more than
  // it.
  EXPECT_EQ(names({2.65f, 1}, 0.2f), V{"wallCollider"});  // wall's left face at 2.8
  EXPECT_EQ(names({2.55f, 1}, 0.2f), V{});
  EXPECT_EQ(names({3, 1}, 0.01f), V{"wallCollider"});  // inside
  // The floor's top is at -0.5 and the wall reaches down to -1, so the circle touches both. The
  // comparison is ordered: the floor, first in the scene, comes first.
  EXPECT_EQ(names({3, -0.6f}, 0.2f), (V{"floor", "wallCollider"}));
  // A collider switched off and one whose object is hidden are both left out, tried one after the
  // other with the wall back on in between.
  h.get("wallCollider").collider()->setEnabled(false);
  EXPECT_EQ(names({3, 1}, 0.2f), V{});
  h.get("wallCollider").collider()->setEnabled(true);
  h.get("wallCollider").setActive(false);
  EXPECT_EQ(names({3, 1}, 0.2f), V{});
}

// A conveyor carries what rests on it at its surface speed, whichever fixture Box2D
// happens to put first in the contact.
TEST(PhysicsConveyor, CarriesAtItsSpeedAndStopsAtZero) {
  engine::ScriptRegistry::global().add<ContactLog>("ContactLog");
  const char* belt = R"({ "name": "belt", "position": [0, 0], "boxCollider": { "size": [30, 0.5], "conveyor": 2 } })";
  const char* box = R"({ "name": "box", "position": [-6, 0.5], "boxCollider": { "size": [0.5, 0.5] }, "body": {} })";
  for (bool beltFirst : {true, false}) {
    SCOPED_TRACE(beltFirst ? "belt first" : "box first");
    test::Harness h;
    std::string objects = beltFirst ? std::string(belt) + "," + box : std::string(box) + "," + belt;
    ASSERT_TRUE(h.loadText(R"({ "scene": "belt", "objects": [)" + objects + "] }")) << h.error();
    // The first second lets the box settle and take up the belt's speed; the distance is measured
    // over the next one.
    h.run(1.0f);
    float x0 = h.get("box").position().x;
    h.run(1.0f);
    EXPECT_NEAR(h.get("box").position().x - x0, 2.0f, 0.05f);
    EXPECT_NEAR(h.get("box").position().y, 0.5f, 0.03f);
    h.get("belt").collider()->conveyorSpeed = 0;
    h.run(1.0f);
    x0 = h.get("box").position().x;
    h.run(1.0f);
    EXPECT_NEAR(h.get("box").position().x, x0, 0.01f);
    // The box has been lying still for two seconds and may be asleep, so the new speed must wake
    // it. It gets 1.5 s to get going before it is measured.
    h.get("belt").collider()->conveyorSpeed = -1;
    h.run(1.5f);
    x0 = h.get("box").position().x;
    h.run(1.0f);
    EXPECT_NEAR(h.get("box").position().x - x0, -1.0f, 0.05f) << "woke from sleep and went left";
    // The speed stays at -1, so the flag alone must stop the belt.
    h.get("belt").collider()->conveyor = false;
    h.run(1.0f);
    x0 = h.get("box").position().x;
    h.run(1.0f);
    EXPECT_NEAR(h.get("box").position().x, x0, 0.01f) << "switched off";
  }
}

// A body held on its line still presses on the belt under it, so the belt carries it;
// put somewhere else, it holds its new line.
TEST(PhysicsConveyor, CarriesABodyWhoseHeightIsFrozen) {
  // The packet's bottom is at 0.24 and the belt's top at 0.25. That overlap of 0.01 keeps the two
  // in contact although the frozen height stops the packet from settling.
  test::Harness h;
  ASSERT_TRUE(h.loadText(R"({ "scene": "belt", "objects": [
    { "name": "belt", "position": [0, 0], "boxCollider": { "size": [30, 0.5], "conveyor": 3 } },
    { "name": "packet", "position": [-6, 0.74], "boxCollider": { "size": [0.5, 1.0] },
      "body": { "freezeY": true, "freezeRotation": true } } ] })"))
      << h.error();
  GameObject& packet = h.get("packet");
  h.run(1.0f);
  float x0 = packet.position().x;
  h.run(1.0f);
  EXPECT_NEAR(packet.position().x - x0, 3.0f, 0.05f);
  EXPECT_NEAR(packet.position().y, 0.74f, 1e-4f);
  EXPECT_EQ(packet.rotation(), 0.0f);
  // The bottom is now at 1.5, clear of the belt. A body held at its old height would be pulled
  // back to 0.74.
  packet.setPosition({0, 2.0f, 0});
  h.run(1.0f);
  EXPECT_NEAR(packet.position().y, 2.0f, 1e-4f) << "held on its new line, off the belt";
}

// A belt that starts switched off keeps its speed for the script that switches it on.
TEST(PhysicsConveyor, StartsOffWithItsSpeedAndCarriesOnceSwitchedOn) {
  {
    // The switch has no meaning without a speed, so a scene that gives it alone is refused.
    test::Harness bad;
    EXPECT_FALSE(bad.loadText(R"({ "scene": "bad", "objects": [
      { "name": "belt", "boxCollider": { "conveyorOn": false } } ] })"));
    EXPECT_NE(bad.error().find("\"conveyorOn\" goes with \"conveyor\""), std::string::npos) << bad.error();
  }
  test::Harness h;
  ASSERT_TRUE(h.loadText(R"({ "scene": "belt", "objects": [
    { "name": "belt", "boxCollider": { "size": [30, 0.5], "conveyor": 1.5, "conveyorOn": false } },
    { "name": "box", "position": [-6, 0.5], "boxCollider": { "size": [0.5, 0.5] }, "body": {} } ] })"))
      << h.error();
  h.run(1.0f);
  float x0 = h.get("box").position().x;
  h.run(1.0f);
  EXPECT_NEAR(h.get("box").position().x, x0, 0.01f);
  // Being off must not clear the speed, since the next line turns on the flag and nothing else.
  EXPECT_FLOAT_EQ(h.get("belt").collider()->conveyorSpeed, 1.5f);
  h.get("belt").collider()->conveyor = true;
  // The box lay still until now, so this second lets it reach the belt's speed before it is
  // measured.
  h.run(1.0f);
  x0 = h.get("box").position().x;
  h.run(1.0f);
  EXPECT_NEAR(h.get("box").position().x - x0, 1.5f, 0.05f);
}

// The key is wrong in type, spelling or length, and the message must name it together with the
// object it belongs to, so that the mistake can be found in a large scene.
TEST(PhysicsScene, BodyKeysAreChecked) {
  struct Case {
    const char* body;
    const char* error;
  };
  const Case cases[] = {
      {R"({ "freezeY": 1 })", "\"freezeY\" is not true or false"},
      {R"({ "frezeY": true })", "unknown key \"frezeY\""},
      {R"({ "gravityScale": "low" })", "\"gravityScale\" is not a number"},
      {R"({ "velocity": [1] })", "\"velocity\""},
  };
  for (const Case& c : cases) {
    test::Harness h;
    std::string scene = std::string(R"({ "scene": "s", "objects": [ { "name": "potato", "body": )") + c.body + "} ] }";
    EXPECT_FALSE(h.loadText(scene));
    EXPECT_NE(h.error().find(c.error), std::string::npos) << h.error();
    EXPECT_NE(h.error().find("potato"), std::string::npos) << h.error();
  }
}

}  // namespace
