// The cost of one frame of each shipped scene (engine and scripts, no drawing), played
// by the scene's autoplay player from its start to its next button, a scene change or a
// minute of game time, then again from the start. Counters: the median and 99th
// percentile frame.
#include "bench/scene_frame_bench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/scene/scene_catalogue.h"
#include "game/autoplay/autoplay_driver.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_script.h"
#include "game/game_config.h"
#include "game/rooms.h"
#include "game/script_registry.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr long kFrameBudget = 3600;

// The scene has reached its next button: the station's button is showing.
bool nextButtonShows(engine::World& world) {
  auto* cam = world.find("Main Camera");
  auto* level = cam ? cam->script<LevelScript>() : nullptr;
  return level && level->button && level->button->activeInTree();
}

void sceneFrame(benchmark::State& state, const std::string& scene) {
  engine::Log::setLevel(engine::LogLevel::Off);
  engine::Prefs::open((std::filesystem::temp_directory_path() / "spudbench-prefs.json").string());
  engine::Random::seed(1);
  engine::Time::reset();
  resetRunStatics();
  headless::NullRenderer renderer;
  headless::RecordingMixer mixer;
  headless::ScriptedInput input;
  headless::HeadlessPlatform platform;
  engine::Engine eng(renderer, mixer, input, platform);
  std::string error;
  std::unique_ptr<AutoplayDriver> driver;
  long frame = 0;
  auto restart = [&] {
    if (!eng.open(scene, false, error)) state.SkipWithError(error.c_str());
    driver = std::make_unique<AutoplayDriver>("", AutoplayChoices{});
    frame = 0;
  };
  restart();
  std::vector<double> micros;
  micros.reserve(1 << 16);
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    eng.frame(kDt);
    driver->afterFrame();
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    if (++frame >= kFrameBudget || eng.world().sceneName() != scene || nextButtonShows(eng.world())) {
      state.PauseTiming();
      restart();
      state.ResumeTiming();
    }
  }
  if (micros.empty()) return;
  // The tail is what a child sees as a stutter: the median alone hides it.
  auto at = [&](double q) {
    auto it = micros.begin() + long(double(micros.size() - 1) * q);
    std::nth_element(micros.begin(), it, micros.end());
    return *it;
  };
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
}

}  // namespace

void registerSceneFrameBenchmarks() {
  std::string error;
  engine::configure(gameConfig());
  engine::Assets::setRoot(SPUD_DATA_DIR);
  if (!catalogueRooms(SPUD_DATA_DIR, error)) {
    std::fprintf(stderr, "scene benchmarks: %s\n", error.c_str());
    return;
  }
  registerGameScripts();
  registerAutoplayPlayers();
  for (const auto& entry : engine::SceneCatalogue::all()) {
    std::string scene = entry.first;
    benchmark::RegisterBenchmark(("BM_SceneFrame/" + scene).c_str(), [scene](benchmark::State& s) {
      sceneFrame(s, scene);
    })->Unit(benchmark::kMicrosecond);
  }
}
