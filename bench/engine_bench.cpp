// Engine core costs: one frame of a busy scene, and loading a scene file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "backends/headless/headless_backend.h"
#include "engine/scene/builtin_components.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/script_registry.h"
#include "engine/script_api.h"

namespace {
namespace fs = std::filesystem;
using namespace engine;

// A station-like script: a field or two, a little work every frame, and (when asked) one
// sequence that waits longer than the run.
class BenchWorker : public Script {
 public:
  SPUD_OPTIONAL(GameObject*, partner);
  SPUD_OPTIONAL(float, speed, 1);
  SPUD_OPTIONAL(bool, waits, false);
  void start() override {
    if (waits) startSequence(longWait());
  }
  void update() override {
    if (partner && Input::pointerDown()) partner->turnBy(speed);
  }

 private:
  Task longWait() {
    co_await wait(3600);
    gameObject().destroy();
  }
};

/// A temporary game folder holding one piece of art and a scene of n objects: n/10 rows
/// of ten, each with a sprite and a collider, one in five with a script, one in ten of
/// those waiting in a sequence.
class BenchGame {
 public:
  explicit BenchGame(int n) {
    char tmpl[] = "/tmp/spudbench-XXXXXX";
    dir_ = mkdtemp(tmpl);
    fs::create_directories(dir_ + "/bench/art");
    std::ofstream(dir_ + "/bench/art/crate.svg")
        << "<svg viewBox=\"0 0 0.8 0.6\"><rect width=\"1\" height=\"1\"/></svg>";
    Assets::setRoot(dir_);
    ScriptRegistry::global().add<BenchWorker>("BenchWorker");
    std::string s = R"({ "scene": "Bench", "camera": { "halfHeight": 3.6 }, "objects": [)";
    int made = 0;
    for (int r = 0; made < n; ++r) {
      std::string row = "Row" + std::to_string(r);
      s += std::string(r ? "," : "") + R"({ "name": ")" + row + R"(", "position": [0, )" + std::to_string(r * 0.1) +
           R"(], "children": [)";
      for (int c = 0; c < 10 && made < n; ++c, ++made) {
        s += std::string(c ? "," : "") + R"({ "name": "Item)" + std::to_string(c) + R"(", "position": [)" +
             std::to_string(c * 0.5 - 2.5) + R"(, 0], "rotation": 15,
              "sprite": { "art": "bench/crate", "order": )" +
             std::to_string(c) + R"( },
              "boxCollider": {})";
        if (made % 5 == 0)
          s += R"(, "scripts": [ { "class": "BenchWorker", "fields": { "partner": ")" + row + R"(/Item0",
                "speed": 2.5, "waits": )" +
               (made % 10 == 0 ? "true" : "false") + " } } ]";
        s += "}";
      }
      s += "] }";
    }
    s += "] }";
    file_ = dir_ + "/bench.scene.json";
    std::ofstream(file_) << s;
  }
  ~BenchGame() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const std::string& file() const { return file_; }

 private:
  std::string dir_, file_;
};

void BM_FrameUpdate(benchmark::State& state) {
  const int n = int(state.range(0));
  Log::setMuted(true);
  BenchGame game(n);
  headless::NullRenderer renderer;
  headless::RecordingMixer mixer;
  headless::ScriptedInput input;
  headless::HeadlessPlatform platform;
  Time::reset();
  Engine eng(renderer, mixer, input, platform);
  std::string error;
  if (!eng.open(game.file(), true, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // A fifth of the objects in endless tweens: moves, turns and fades, as idle loops are.
  int tweens = 0;
  eng.world().forEachObject([&](GameObject& o) {
    if (!o.sprite() || tweens >= n / 5) return;
    auto& tw = eng.world().tweens();
    switch (tweens++ % 3) {
      case 0: tw.moveLocal(o, o.localPosition() + Vec3{0, 0.2f}, 0.7f).loops(-1); break;
      case 1: tw.turnBy(o, 10, 0.5f).loops(-1); break;
      default: tw.fade(o, 0.5f, 0.9f).loops(-1); break;
    }
  });
  eng.frame(1.0f / 60);  // scripts start, sequences begin waiting
  state.counters["tweens"] = double(eng.world().tweens().running());
  state.counters["sequences"] = double(eng.world().sequences().running());
  for (auto _ : state) eng.frame(1.0f / 60);
  Log::setMuted(false);
}
BENCHMARK(BM_FrameUpdate)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_SceneLoad(benchmark::State& state) {
  Log::setMuted(true);
  BenchGame game(int(state.range(0)));
  registerBuiltinComponents();
  for (auto _ : state) {
    auto r = SceneLoader::loadFile(game.file());
    if (!r.ok) {
      state.SkipWithError(r.error.c_str());
      break;
    }
    benchmark::DoNotOptimize(r.scene.roots.data());
  }
  Log::setMuted(false);
}
BENCHMARK(BM_SceneLoad)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
