#include <benchmark/benchmark.h>

#include "engine/physics/body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace {
using engine::GameObject;

// Boxes resting on long running belts, ten to a belt, like the stations' conveyors: every
// body stays awake and touches its belt and its neighbours' air.
void BM_PhysicsStep(benchmark::State& state) {
  engine::World world;
  int boxes = int(state.range(0));
  for (int belt = 0; belt * 10 < boxes; ++belt) {
    auto b = std::make_unique<GameObject>("belt" + std::to_string(belt));
    b->setPosition({240, float(belt) * 3, 0});
    auto& c = b->addBoxCollider();
    c.size = {500, 0.5f};
    c.conveyor = true;
    c.conveyorSpeed = 2;
    world.adoptRoot(std::move(b));
  }
  for (int i = 0; i < boxes; ++i) {
    auto o = std::make_unique<GameObject>("box" + std::to_string(i));
    int row = i / 10;
    o->setPosition({float(i % 10) * 1.2f, float(row) * 3 + 0.5f, 0});
    o->addBoxCollider().size = {0.5f, 0.5f};
    o->addBody();
    world.adoptRoot(std::move(o));
  }
  for (int i = 0; i < 60; ++i) world.physics().step(world, engine::PhysicsWorld::kStep);
  for (auto _ : state) world.physics().step(world, engine::PhysicsWorld::kStep);
  state.counters["bodies"] = world.physics().bodyCount();
}
BENCHMARK(BM_PhysicsStep)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
