// libFuzzer: any bytes as the preferences file.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "fuzz/fuzz_checks.h"

namespace {
std::string gFolder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::setMuted(true);
  // In memory where there is such a folder: the writes flush to disk every time.
  std::string tmpl = access("/dev/shm", W_OK) == 0 ? "/dev/shm/spudfuzz-prefs-XXXXXX" : "/tmp/spudfuzz-prefs-XXXXXX";
  if (const char* dir = mkdtemp(tmpl.data())) gFolder = dir;
  else std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string problem = fuzzcheck::prefsInput(std::string(reinterpret_cast<const char*>(data), size), gFolder);
  if (!problem.empty()) {
    std::fprintf(stderr, "prefs: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
