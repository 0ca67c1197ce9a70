// One main for every benchmark file: benchmarks that depend on the shipped game files
// register here, after the command line is read.
#include <benchmark/benchmark.h>

#include "bench/scene_frame_bench.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  registerSceneFrameBenchmarks();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
