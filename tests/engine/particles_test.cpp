/*
 * Plays particle effects in small scenes and checks how many particles live, where they are and
 * how they are drawn. scene() wraps an emitter's JSON between two sprites, the harness loads the
 * text, and time moves on by h.step() and h.run(). Results are read from the emitter's counters
 * and from the draw items of the last frame, so a test must step before it looks at what is drawn.
 * The later tests cover seeds, error messages and the shared effect files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/script_api.h"
#include "tests/harness/harness.h"

namespace {
using engine::DrawItem;
using engine::Vec2;

// The particles argument is a whole JSON object, braces included. The extra text goes straight
// after the last object, so it has to begin with a comma. The sprites at orders 99 and 101 bracket
// an emitter drawn at 100.
std::string scene(const std::string& particles, const std::string& extra = "") {
  return R"({ "scene": "fx", "objects": [
    { "name": "below", "sprite": { "art": "common/particle-dot", "layer": "Default_Layer", "order": 99 } },
    { "name": "fx", "position": [1, 1], "particles": )" +
         particles + R"( },
    { "name": "above", "sprite": { "art": "common/particle-dot", "layer": "Default_Layer", "order": 101 } } )" +
         extra + "] }";
}

class Particles : public ::testing::Test {
 protected:
  void load(const std::string& particles) { ASSERT_TRUE(h.loadText(scene(particles))) << h.error(); }
  engine::ParticleEmitter& fx() { return *h.get("fx").particles(); }
  // Copies the particles out of the last frame in drawing order. Calling it again without a step
  // gives the same frame.
  std::vector<DrawItem> drawn() {
    std::vector<DrawItem> out;
    for (auto& it : h.engine().lastFrame().world)
      if (it.kind == DrawItem::Kind::Particle) out.push_back(it);
    return out;
  }
  static Vec2 at(const DrawItem& it) { return {it.xf.tx, it.xf.ty}; }
  test::Harness h;
};

// The second burst comes at 0.25 s, so half a second on there are 12 + 3 particles and none has
// reached its lifetime of 1 s. The emission is then over while the particles live on, which is the
// difference between isPlaying() and isAlive(). After 0.8 s more the later burst, due to end at
// 1.25 s, is gone too.
TEST_F(Particles, BurstLivesItsLifetimeAndTheEmissionEnds) {
  load(R"({ "effect": { "duration": 0.5, "bursts": [{ "time": 0, "count": 12 }, { "time": 0.25, "count": 3 }],
                        "lifetime": 1, "speed": 0 } })");
  h.step();
  EXPECT_EQ(fx().particleCount(), 0u) << "not playing yet";
  fx().play();
  h.step();
  EXPECT_EQ(fx().particleCount(), 12u);
  EXPECT_EQ(drawn().size(), 12u);
  h.run(0.5f);
  EXPECT_EQ(fx().particleCount(), 15u);
  EXPECT_FALSE(fx().isPlaying());
  EXPECT_TRUE(fx().isAlive());
  h.run(0.8f);
  EXPECT_EQ(fx().particleCount(), 0u);
  EXPECT_FALSE(fx().isAlive());
  fx().play();  // a finished effect plays again
  h.step();
  EXPECT_EQ(fx().particleCount(), 12u);
}

// At 30 a second and half a second of life, 30 * 0.5 = 15 are alive at once. Stopping cuts off new
// ones: a quarter of a second later half are left, and after 0.55 s the youngest has died.
TEST_F(Particles, RateEmitsEvenlyAndStopLetsLiveParticlesFinish) {
  load(
      R"({ "effect": { "loop": true, "duration": 1, "rate": 30, "lifetime": 0.5, "speed": 0 }, "playOnStart": true })");
  h.run(2.0f);
  EXPECT_NEAR(float(fx().particleCount()), 15.0f, 1.5f);
  fx().stop();
  h.run(0.25f);
  EXPECT_NEAR(float(fx().particleCount()), 7.5f, 1.5f);
  h.run(0.3f);
  EXPECT_EQ(fx().particleCount(), 0u);
}

// The emitter is moved after its first step, so the oldest particle must stay on x = 1 and the
// newest must start at the new place. The front and back of the drawn list stand for oldest and
// newest, which relies on particles being drawn in order of birth.
TEST_F(Particles, ParticlesLeaveTheObjectWhereverItIsAndFallWithGravity) {
  load(R"({ "effect": { "loop": true, "duration": 1, "rate": 60, "lifetime": 5, "speed": 0, "gravity": -2 },
            "playOnStart": true })");
  h.step();
  h.get("fx").setPosition({-4, 2, 0});
  h.run(1.0f);
  auto items = drawn();
  ASSERT_GE(items.size(), 50u);
  // The first was born at (1, 1) and has fallen for a second: y = 1 - g t² / 2.
  EXPECT_NEAR(at(items.front()).x, 1.0f, 1e-4f);
  EXPECT_NEAR(at(items.front()).y, 1.0f - 1.0f, 0.05f);
  EXPECT_NEAR(at(items.back()).x, -4.0f, 1e-4f);
  EXPECT_NEAR(at(items.back()).y, 2.0f, 0.05f);
}

// With no speed the particle stays at the object's origin, so its drawn position must equal the
// object's new one exactly.
TEST_F(Particles, LocalSpaceParticlesMoveWithTheObject) {
  load(R"({ "effect": { "bursts": [{ "time": 0, "count": 1 }], "lifetime": 5, "speed": 0, "space": "local" },
            "playOnStart": true })");
  h.step();
  h.get("fx").setPosition({-4, 2, 0});
  h.step();
  ASSERT_EQ(drawn().size(), 1u);
  EXPECT_EQ(at(drawn()[0]), (Vec2{-4, 2}));
}

TEST_F(Particles, SizeAndColourFollowTheirCurvesOverLife) {
  load(R"({ "effect": { "bursts": [{ "time": 0, "count": 1 }], "lifetime": 1, "speed": [3, 3], "direction": 0,
                        "spread": 0, "size": [[0, 0.2], [1, 0.6]],
                        "color": [[0, "#ff0000"], [1, "#0000ff00"]] }, "playOnStart": true })");
  h.run(0.5f);
  ASSERT_EQ(drawn().size(), 1u);
  DrawItem it = drawn()[0];
  EXPECT_EQ(it.art, "common/particle-dot");
  EXPECT_NEAR(it.xf.a, 0.4f, 0.02f);  // size at half its life, no turn
  EXPECT_NEAR(it.color.r, 0.5f, 0.03f);
  EXPECT_NEAR(it.color.a, 0.5f, 0.03f);
  EXPECT_NEAR(at(it).x, 1 + 3 * 0.5f, 0.06f);
}

// The emitter is listed between the sprites and its order 100 lies between their 99 and 101, so
// both particles must come out as a block in the middle.
TEST_F(Particles, DrawnAfterTheSpritesOfTheirLayerAndOrder) {
  load(R"({ "effect": { "bursts": [{ "time": 0, "count": 2 }], "lifetime": 5 }, "playOnStart": true,
            "layer": "Default_Layer", "order": 100 })");
  h.step();
  const auto& world = h.engine().lastFrame().world;
  ASSERT_EQ(world.size(), 4u);
  EXPECT_EQ(world[0].kind, DrawItem::Kind::Art);
  EXPECT_EQ(world[1].kind, DrawItem::Kind::Particle);
  EXPECT_EQ(world[2].kind, DrawItem::Kind::Particle);
  EXPECT_EQ(world[3].kind, DrawItem::Kind::Art);
}

// Both waits last 2 s, twice the particles' lifetime, so five left at the end shows that neither
// frozen nor hidden time ages them. A hidden emitter draws nothing but keeps what it has.
TEST_F(Particles, FrozenTimeAndHiddenObjectsHoldTheirParticles) {
  load(R"({ "effect": { "bursts": [{ "time": 0, "count": 5 }], "lifetime": 1, "speed": 1 }, "playOnStart": true })");
  h.step();
  Vec2 first = at(drawn()[0]);
  engine::Time::setTimeScale(0);
  h.run(2.0f);
  // The time scale is static rather than part of the harness, so it is put back before going on.
  engine::Time::setTimeScale(1);
  EXPECT_EQ(at(drawn()[0]), first);
  h.get("fx").setActive(false);
  h.run(2.0f);
  EXPECT_TRUE(drawn().empty());
  h.get("fx").setActive(true);
  h.step();
  EXPECT_EQ(fx().particleCount(), 5u);
}

// The same seed gives the same particles; the engine's seed picks the emitter's.
TEST(ParticleSeed, SameSeedSameParticles) {
  const std::string fx = scene(R"({ "effect": "common/confetti", "playOnStart": true })");
  // A new harness for each run keeps state from one seed out of the next. Position, red and scale
  // are put in one flat list, so a difference in any of them shows in a single comparison.
  auto run = [&](uint64_t seed) {
    test::Harness::Options opt;
    opt.seed = seed;
    test::Harness h(opt);
    EXPECT_TRUE(h.loadText(fx)) << h.error();
    h.run(0.5f);
    std::vector<float> out;
    for (auto& it : h.engine().lastFrame().world)
      if (it.kind == DrawItem::Kind::Particle) out.insert(out.end(), {it.xf.tx, it.xf.ty, it.color.r, it.xf.a});
    return out;
  };
  auto a = run(7);
  // Four numbers for each of the 40 particles alive after half a second; this also keeps two empty
  // runs from passing as equal.
  EXPECT_EQ(a.size(), 4u * 40u);
  EXPECT_EQ(a, run(7));
  EXPECT_NE(a, run(8));
}

TEST(ParticleScene, EffectErrorsNameTheirKey) {
  struct Case {
    const char* particles;
    const char* error;
  };
  // The expected texts are parts of messages, enough to name the key at fault and, for a list, the
  // entry. Some values have the right type and still break a rule, such as a range with its low
  // end above its high end or a count of 1.5.
  const Case cases[] = {
      {R"({ "effect": "common/no-such-effect" })", "no effect file for \"common/no-such-effect\""},
      {R"({ "effect": { "rait": 3 } })", "unknown key \"rait\""},
      {R"({ "effect": { "lifetime": [2, 1] } })", "\"lifetime\" needs a number or [low, high]"},
      {R"({ "effect": { "lifetime": 0 } })", "\"lifetime\" must be above 0"},
      {R"({ "effect": { "bursts": [{ "time": 0, "count": 1.5 }] } })", "\"bursts\" entry 0: \"count\""},
      {R"({ "effect": { "size": [[0, 1], [0.5, "x"]] } })", "\"size\": "},
      {R"({ "effect": { "color": [[0.5, "#fff"]] } })", "\"color\": "},
      {R"({ "effect": { "art": "common/none" } })", "no art file for \"common/none\""},
      {R"({ "effect": { "loop": true, "duration": 0 } })", "\"duration\" must be above 0"},
      {R"({ "effect": { "space": "galaxy" } })", "\"space\" is \"world\" or \"local\""},
      {R"({ "effect": {}, "seed": -1 })", "\"seed\""},
      {R"({ "effect": {}, "layer": "Top" })", "unknown sorting layer \"Top\""},
      {R"({ "playOnStart": true })", "needs an \"effect\""},
  };
  for (const Case& c : cases) {
    test::Harness h;
    EXPECT_FALSE(h.loadText(scene(c.particles))) << c.particles;
    EXPECT_NE(h.error().find(c.error), std::string::npos) << h.error();
    EXPECT_NE(h.error().find("fx"), std::string::npos) << h.error();
  }
}

// Reads the folder itself, so a new effect file is covered without being listed here. An effect
// needs a burst or a rate above zero to emit, and its art must exist.
TEST(SharedEffects, EveryEffectLoadsAndShowsSomething) {
  test::Harness h;
  int seen = 0;
  for (auto& f : std::filesystem::directory_iterator(std::string(SPUD_DATA_DIR) + "/common/effects")) {
    std::string ref = "common/" + f.path().stem().string();
    SCOPED_TRACE(ref);
    auto effect = engine::ParticleEffect::load(ref);
    EXPECT_TRUE(engine::Assets::find(engine::Assets::Kind::Art, effect->art));
    EXPECT_FALSE(effect->bursts.empty() && effect->rate == 0) << "emits nothing";
    ++seen;
  }
  // Without a lower bound an empty folder would pass with nothing checked.
  EXPECT_GE(seen, 4);
}

}  // namespace
