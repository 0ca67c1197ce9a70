// libFuzzer: any bytes as a scene file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"
#include "fuzz/fuzz_checks.h"

// Runs once before the first input, so the registration is not repeated for each one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::setMuted(true);
  fuzzcheck::prepareScenes(SPUD_DATA_DIR);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string problem = fuzzcheck::sceneInput(std::string(reinterpret_cast<const char*>(data), size));
  if (!problem.empty()) {
    std::fprintf(stderr, "scene: %s\n", problem.c_str());
    // The abort makes libFuzzer count the input as a crash and keep it.
    std::abort();
  }
  return 0;
}
