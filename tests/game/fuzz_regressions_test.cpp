// Every input that once failed a fuzz target (scripts/fuzz), with the files the fuzzer
// starts from, replayed on each run; the sanitizer preset replays them under ASan and
// UBSan as the fuzzer did.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "fuzz/fuzz_checks.h"
#include "tests/harness/temp_game.h"

namespace {
namespace fs = std::filesystem;

// The regression cases of a target, then every file under `seeds` whose name ends so.
std::vector<fs::path> cases(const std::string& target, const fs::path& seeds, const std::string& ending) {
  std::vector<fs::path> out;
  fs::path kept = fs::path(SPUD_TESTS_DIR) / "fuzz_regressions" / target;
  if (fs::exists(kept))
    for (auto& e : fs::directory_iterator(kept))
      if (e.is_regular_file()) out.push_back(e.path());
  for (auto& e : fs::recursive_directory_iterator(seeds)) {
    std::string name = e.path().filename().string();
    if (e.is_regular_file() && name.size() > ending.size() && name.ends_with(ending)) out.push_back(e.path());
  }
  return out;
}

std::string bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class FuzzRegressions : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::setMuted(true); }
  void TearDown() override {
    engine::Prefs::open("");
    engine::Log::setMuted(false);
  }
};

TEST_F(FuzzRegressions, SceneInputs) {
  fuzzcheck::prepareScenes(SPUD_DATA_DIR);
  auto files = cases("scene", SPUD_DATA_DIR, ".scene.json");
  EXPECT_GT(files.size(), 10u);
  for (auto& f : files) EXPECT_EQ(fuzzcheck::sceneInput(bytesOf(f)), "") << f.filename();
}

TEST_F(FuzzRegressions, PrefsInputs) {
  test::TempGame tmp;
  auto files = cases("prefs", fs::path(SPUD_TESTS_DIR) / ".." / "fuzz" / "seeds" / "prefs", ".json");
  EXPECT_GE(files.size(), 4u);
  for (auto& f : files) EXPECT_EQ(fuzzcheck::prefsInput(bytesOf(f), tmp.dir()), "") << f.filename();
}

}  // namespace
