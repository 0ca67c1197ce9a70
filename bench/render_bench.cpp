// The cost of a frame in the software renderer, and how fast and how small the game starts.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

#include "backends/sdl/offscreen_target.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"

extern char** environ;

namespace {
using engine::DrawItem;

// A busy station: 300 sprites the size of potatoes and chips (half a world unit, some
// turned and flipped) and 200 small particles, on a 1280 × 853 picture.
engine::DrawList busyFrame() {
  const char* arts[] = {"common/button-next",  "common/button-home",  "common/button-replay",
                        "common/button-power", "common/hand-pointer", "common/arrow-curved"};
  engine::DrawList f;
  f.background = {0.62f, 0.86f, 1, 1};
  for (int i = 0; i < 300; ++i) {
    DrawItem it;
    it.art = arts[i % 6];
    int row = i / 20;
    float x = -5.0f + float(i % 20) * 0.52f, y = -3.2f + float(row) * 0.45f;
    float turn = i % 7 == 0 ? float(i * 13 % 360) : 0.0f;
    it.xf = engine::Affine::trs({x, y}, turn, engine::Assets::artSize(it.art) * 0.36f);
    it.flipY = i % 5 == 0;
    f.world.push_back(it);
  }
  for (int i = 0; i < 200; ++i) {
    DrawItem p;
    p.kind = DrawItem::Kind::Particle;
    p.art = "common/button-replay";
    int row = i / 25;
    p.xf =
        engine::Affine::trs({-4.0f + float(i % 25) * 0.33f, -2.5f + float(row) * 0.6f}, float(i * 7), {0.18f, 0.18f});
    p.color = {1, 1, 1, 0.6f};
    f.world.push_back(p);
  }
  return f;
}

void BM_RenderFrame(benchmark::State& state) {
  engine::Assets::setRoot(SPUD_DATA_DIR);
  sdl::OffscreenTarget target(1280, 853);
  engine::DrawList frame = busyFrame();
  target.renderer().draw(frame);  // rasterise the art once, as the first frame of a scene does
  for (auto _ : state) target.renderer().draw(frame);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Runs the game binary on SDL's dummy display; returns the wall time, and its peak
// resident memory in `rssKb`.
double runGame(const std::vector<std::string>& args, long& rssKb) {
  std::vector<std::string> all = {SPUD_APP_BINARY, "--log", "error", "--prefs", "/tmp/spudbench-prefs.json"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto t0 = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  rssKb = usage.ru_maxrss;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// From the start of the process to the main menu's first frame presented (and the process
// gone again): an upper bound of the time to the first picture.
void BM_FirstFrame(benchmark::State& state) {
  long rss = 0;
  for (auto _ : state) state.SetIterationTime(runGame({"--scene", "1. MainMenu Scene", "--frames", "1"}, rss));
}
BENCHMARK(BM_FirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Peak resident memory of five seconds in the window in the main menu (its show running).
void BM_ResidentMemory(benchmark::State& state) {
  long rss = 0;
  for (auto _ : state) runGame({"--scene", "1. MainMenu Scene", "--seconds", "5"}, rss);
  state.counters["rss_MB"] = double(rss) / 1024.0;
}
BENCHMARK(BM_ResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
