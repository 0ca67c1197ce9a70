// Stored preferences: absent keys, atomic writes, corrupt files and unwritable folders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "tests/harness/temp_game.h"

namespace {
namespace fs = std::filesystem;
using engine::Prefs;

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class PrefsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setMuted(true);
    engine::Log::setSink([this](engine::LogLevel, const std::string& l) { log.push_back(l); });
    path = tmp.dir() + "/data/spudworks/prefs.json";
  }
  void TearDown() override {
    engine::Log::setSink(nullptr);
    engine::Log::setMuted(false);
    Prefs::open("");
  }
  std::map<std::string, int> stored() const {
    std::map<std::string, int> out;
    std::string err;
    EXPECT_TRUE(Prefs::parse(readAll(path), out, err)) << err;
    return out;
  }
  test::TempGame tmp;
  std::string path;
  std::vector<std::string> log;
};

TEST_F(PrefsFile, AbsentKeysReadZeroAndWritesLastAcrossRuns) {
  Prefs::open(path);
  EXPECT_EQ(Prefs::getInt("ChipsMade"), 0);
  EXPECT_FALSE(Prefs::hasKey("ChipsMade"));
  Prefs::setInt("ChipsMade", 3);
  Prefs::setInt("Volume", -7);
  Prefs::open(path);
  EXPECT_EQ(Prefs::getInt("ChipsMade"), 3);
  EXPECT_EQ(Prefs::getInt("Volume"), -7);
  Prefs::deleteKey("Volume");
  Prefs::open(path);
  EXPECT_EQ(Prefs::getInt("Volume"), 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(PrefsFile, EveryWriteReplacesTheFileWhole) {
  Prefs::open(path);
  Prefs::setInt("a", 1);
  // A second name for the old file: an in-place write would change what it shows.
  std::string old = path + ".old";
  ASSERT_EQ(::link(path.c_str(), old.c_str()), 0);
  for (int i = 2; i <= 20; ++i) {
    Prefs::setInt(std::string("k").append(std::to_string(i)), i);
    EXPECT_EQ(stored().size(), size_t(i));
  }
  std::map<std::string, int> before;
  std::string err;
  ASSERT_TRUE(Prefs::parse(readAll(old), before, err)) << err;
  EXPECT_EQ(before, (std::map<std::string, int>{{"a", 1}}));
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

struct Corrupt {
  const char* what;
  const char* text;
};
class CorruptPrefs : public PrefsFile, public ::testing::WithParamInterface<Corrupt> {};

TEST_P(CorruptPrefs, IsMovedAsideWithOneLineAndTheGameStartsEmpty) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << GetParam().text;
  Prefs::open(path);
  EXPECT_TRUE(Prefs::all().empty());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find(path), std::string::npos) << log[0];
  EXPECT_EQ(readAll(path + ".corrupt"), GetParam().text);
  EXPECT_FALSE(fs::exists(path));
  Prefs::setInt("fresh", 1);
  EXPECT_EQ(stored(), (std::map<std::string, int>{{"fresh", 1}}));
}

INSTANTIATE_TEST_SUITE_P(Files, CorruptPrefs,
                         ::testing::Values(Corrupt{"bad_json", "{\"a\": 1,"}, Corrupt{"empty", ""},
                                           Corrupt{"not_an_object", "[1, 2]"}, Corrupt{"not_an_integer", "{\"a\": 1.5}"},
                                           Corrupt{"out_of_range", "{\"a\": 99999999999}"},
                                           Corrupt{"binary", "\xff\xfe\x01"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(PrefsFile, AnUnwritableFolderKeepsValuesInMemoryWithOneLine) {
  // A plain file where the folder should be: no one, not even root, can write under it.
  std::ofstream(tmp.dir() + "/blocked") << "x";
  Prefs::open(tmp.dir() + "/blocked/prefs.json");
  Prefs::setInt("a", 1);
  Prefs::setInt("b", 2);
  EXPECT_EQ(Prefs::getInt("a"), 1);
  EXPECT_EQ(Prefs::getInt("b"), 2);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Not a directory"), std::string::npos) << log[0];
}

// The browser build copies the file to lasting storage from the hook: it must see every
// write that reached the file, and only those, with the new values already on disk.
TEST_F(PrefsFile, TheSavedHookSeesEveryWriteThatReachedTheFile) {
  std::vector<std::map<std::string, int>> seen;
  Prefs::setOnSaved([&] { seen.push_back(stored()); });
  Prefs::open(path);
  Prefs::setInt("Consent", 1);
  Prefs::deleteKey("Missing");
  Prefs::deleteKey("Consent");
  std::ofstream(tmp.dir() + "/blocked") << "x";
  Prefs::open(tmp.dir() + "/blocked/prefs.json");
  Prefs::setInt("Lost", 1);
  Prefs::setOnSaved(nullptr);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::map<std::string, int>{{"Consent", 1}}));
  EXPECT_TRUE(seen[1].empty());
}

}  // namespace
