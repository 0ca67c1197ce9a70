/*
 * Times one 1/60-second step of an emitter whose particles come from a single burst and live too
 * long to expire while measured.
 */
#include <benchmark/benchmark.h>

#include "engine/particles/particle_emitter.h"
#include "engine/scene/game_object.h"

namespace {

void BM_Particles(benchmark::State& state) {
  auto effect = std::make_shared<engine::ParticleEffect>();
  int count = int(state.range(0));
  effect->duration = 0.01f;
  effect->bursts = {{0, count}};
  effect->maxParticles = count;
  effect->lifetime = {1e9f, 1e9f};
  effect->speed = {1, 3};
  effect->spin = {-90, 90};
  effect->gravity = {0, -1};
  engine::GameObject o("fx");
  engine::ParticleEmitter& fx = o.addParticles();
  fx.setEffect(effect);
  fx.setSeed(1);
  fx.play();
  // This untimed step, about 0.017 s, outlasts the 0.01 s duration, keeping the burst out of the
  // measurement.
  fx.advance(1.0f / 60);
  for (auto _ : state) fx.advance(1.0f / 60);
  state.counters["live"] = double(fx.particleCount());
}
BENCHMARK(BM_Particles)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
