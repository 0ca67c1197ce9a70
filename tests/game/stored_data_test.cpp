// Nothing stored is lost: a kill in the middle of a write leaves the old or the new values,
// and a data folder the game cannot write to does not stop play.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "game/autoplay/autoplay_driver.h"
#include "tests/game/flow_statics.h"
#include "tests/harness/harness.h"
#include "tests/harness/temp_game.h"

namespace {
namespace fs = std::filesystem;
using engine::Prefs;

// Write n stores n under "w<n % 5>": after write n the file holds, for each key, the
// latest write to it, so its largest value says which write it is.
constexpr int kKeys = 5;
std::map<std::string, int> afterWrite(int n) {
  std::map<std::string, int> m;
  for (int w = std::max(0, n - kKeys + 1); w <= n; ++w) m["w" + std::to_string(w % kKeys)] = w;
  return m;
}

// Writes on from what the file holds, reporting each finished write on `fd`, until killed.
[[noreturn]] void writeForever(const std::string& file, int fd) {
  Prefs::open(file);
  int n = 0;
  for (auto& [k, v] : Prefs::all()) n = std::max(n, v + 1);
  for (;; ++n) {
    Prefs::setInt("w" + std::to_string(n % kKeys), n);
    if (::write(fd, &n, sizeof n) != sizeof n) _exit(3);
  }
}

TEST(StoredData, AKillAtAnyMomentLeavesTheOldOrTheNewValues) {
  test::TempGame tmp;
  std::string file = tmp.dir() + "/spudworks/prefs.json";
  std::mt19937 rng(14);
  int lastDone = -1, kills = 0, caughtMidWrite = 0;
  for (int round = 0; round < 60; ++round) {
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipefd[0]);
      writeForever(file, pipefd[1]);
    }
    ::close(pipefd[1]);
    ::usleep(std::uniform_int_distribution<useconds_t>(500, 25000)(rng));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";
    ++kills;
    int n;
    while (::read(pipefd[0], &n, sizeof n) == sizeof n) lastDone = n;
    ::close(pipefd[0]);
    if (lastDone < 0) continue;  // killed before its first write finished

    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << "round " << round << ": the file is gone";
    std::stringstream text;
    text << in.rdbuf();
    std::map<std::string, int> stored;
    std::string error;
    ASSERT_TRUE(Prefs::parse(text.str(), stored, error)) << "round " << round << ": " << error << "\n" << text.str();
    // The last finished write, or the one it was in the middle of.
    bool old = stored == afterWrite(lastDone), next = stored == afterWrite(lastDone + 1);
    EXPECT_TRUE(old || next) << "round " << round << " after write " << lastDone << ":\n" << text.str();
    caughtMidWrite += next;
    if (next) lastDone += 1;
  }
  EXPECT_EQ(kills, 60);
  EXPECT_GT(lastDone, 60) << "the writer hardly wrote: the kills proved little";
  RecordProperty("writes", lastDone + 1);
  RecordProperty("caughtMidWrite", caughtMidWrite);
}

std::string readAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A start that repairs a damaged file, killed at any moment of the repair: there is always
// a file, holding the damaged bytes or the repair, and the next start has the readable
// keys with one copy of what was damaged.
TEST(StoredData, AKillDuringARepairLeavesTheFileOrItsRepair) {
  test::TempGame tmp;
  std::string file = tmp.dir() + "/spudworks/prefs.json";
  fs::create_directories(tmp.dir() + "/spudworks");
  const std::string damaged = R"({"DoorUnlocked":1,"level1Completed":1,"X":1e999})";
  const std::map<std::string, int> readable{{"DoorUnlocked", 1}, {"level1Completed", 1}};
  auto damage = [&] {
    for (auto& e : fs::directory_iterator(tmp.dir() + "/spudworks")) fs::remove(e.path());
    std::ofstream(file, std::ios::binary) << damaged;
  };
  auto start = [&] {
    pid_t child = ::fork();
    if (child == 0) {
      engine::Log::setMuted(true);
      Prefs::open(file);
      _exit(0);
    }
    return child;
  };
  // How long a whole repair takes here: the kills fall before, during and after it.
  std::vector<double> took;
  for (int i = 0; i < 5; ++i) {
    damage();
    auto t0 = std::chrono::steady_clock::now();
    pid_t child = start();
    ::waitpid(child, nullptr, 0);
    took.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(took.begin(), took.end());
  std::mt19937 rng(27);
  std::uniform_int_distribution<useconds_t> delay(0, useconds_t(took[2] * 1.5));
  int rounds = 200, beforeCopy = 0, beforeRename = 0, repaired = 0, finished = 0;
  for (int round = 0; round < rounds; ++round) {
    damage();
    pid_t child = start();
    ASSERT_GE(child, 0);
    ::usleep(delay(rng));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    finished += WIFEXITED(status);
    ASSERT_TRUE(fs::exists(file)) << "round " << round << ": no preferences file";
    std::string text = readAll(file);
    std::map<std::string, int> stored;
    std::string error;
    if (text == damaged) ++(fs::exists(file + ".corrupt") ? beforeRename : beforeCopy);
    else if (Prefs::parse(text, stored, error) && stored == readable) ++repaired;
    else ADD_FAILURE() << "round " << round << ": " << text;

    engine::Log::setMuted(true);
    Prefs::open(file);
    engine::Log::setMuted(false);
    EXPECT_EQ(Prefs::all(), readable) << "round " << round;
    ASSERT_TRUE(Prefs::parse(readAll(file), stored, error)) << "round " << round << ": " << error;
    EXPECT_EQ(readAll(file + ".corrupt"), damaged) << "round " << round;
    EXPECT_FALSE(fs::exists(file + ".corrupt.1")) << "round " << round << ": the same bytes kept twice";
  }
  Prefs::open("");
  EXPECT_GT(beforeRename, 0) << "no kill fell inside the repair: the kills proved little";
  RecordProperty("repairMicroseconds", int(took[2]));
  RecordProperty("killedBeforeTheCopy", beforeCopy);
  RecordProperty("killedBetweenTheCopyAndTheRename", beforeRename);
  RecordProperty("killedAfterTheRename", repaired - finished);
  RecordProperty("finishedFirst", finished);
  std::printf(
      "a start with its repair: %.0f us; %d kills: %d before the copy, %d between the copy and the rename, "
      "%d after the rename, %d finished first\n",
      took[2], rounds, beforeCopy, beforeRename, repaired - finished, finished);
}

// A number no JSON reader holds beside the unlock: the stage selection still has the
// factory open, and the file keeps the unlock for the next start.
TEST(StoredData, ANumberOutOfRangeCostsOnlyItsOwnKey) {
  test::TempGame tmp;
  std::string file = tmp.dir() + "/spudworks/prefs.json";
  fs::create_directories(tmp.dir() + "/spudworks");
  std::ofstream(file, std::ios::binary) << R"({"DoorUnlocked":1,"level1Completed":1,"X":1e999})";
  test::resetFlowStatics();
  test::Harness::Options opt;
  opt.prefsPath = file;
  test::Harness h(opt);
  ASSERT_TRUE(h.load("2. Selection Scene")) << h.error();
  h.step();
  EXPECT_TRUE(h.get("FactoryStage").button()->interactable) << "the factory is still unlocked";
  EXPECT_EQ(h.get("FactoryTitle").sprite()->tint.a, 1.0f);
  std::map<std::string, int> stored;
  std::string error;
  ASSERT_TRUE(Prefs::parse(readAll(file), stored, error)) << error;
  EXPECT_EQ(stored.at("DoorUnlocked"), 1);
  EXPECT_EQ(stored.at("level1Completed"), 1);
  EXPECT_EQ(readAll(file + ".corrupt"), R"({"DoorUnlocked":1,"level1Completed":1,"X":1e999})");
  test::resetFlowStatics();
}

TEST(StoredData, TwoGamesWritingAtOnceNeverLeaveAHalfFile) {
  test::TempGame tmp;
  std::string file = tmp.dir() + "/spudworks/prefs.json";
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      Prefs::open(file);
      // Longer files make a torn one likelier: the other side of the race writes less.
      for (int n = 0;; ++n) Prefs::setInt("game" + std::to_string(w) + "-" + std::to_string(n % (w ? 3 : 40)), n);
    }
  }
  int reads = 0, torn = 0;
  std::string example;
  for (int i = 0; i < 3000 && torn == 0; ++i) {
    ::usleep(200);
    std::ifstream in(file, std::ios::binary);
    if (!in) continue;
    std::stringstream text;
    text << in.rdbuf();
    std::map<std::string, int> stored;
    std::string error;
    ++reads;
    if (!Prefs::parse(text.str(), stored, error)) ++torn, example = text.str();
  }
  for (pid_t p : writers) {
    ::kill(p, SIGKILL);
    ::waitpid(p, nullptr, 0);
  }
  EXPECT_GT(reads, 100);
  EXPECT_EQ(torn, 0) << "a reader found:\n" << example;
}

TEST(StoredData, AnUnwritableDataFolderLetsTheGamePlayOnWithOneLine) {
  test::TempGame tmp;
  // A plain file where the data folder should be: no one, not even root, writes under it.
  std::ofstream(tmp.dir() + "/spudworks") << "x";
  test::resetFlowStatics();
  test::Harness::Options opt;
  opt.prefsPath = tmp.dir() + "/spudworks/prefs.json";
  test::Harness h(opt);
  registerAutoplayPlayers();
  ASSERT_TRUE(h.load("3. FarmingPotatoes")) << h.error();
  AutoplayDriver autoplay("4. Washing Potatoes(Factory)", {"farm", 0, {}});
  auto state = AutoplayDriver::State::Running;
  h.runUntil([&] { return (state = autoplay.afterFrame()) != AutoplayDriver::State::Running; }, 600);
  ASSERT_EQ(state, AutoplayDriver::State::Reached) << autoplay.report();
  EXPECT_EQ(Prefs::getInt("level1Completed"), 1) << "kept in memory";
  EXPECT_EQ(std::count_if(h.log().begin(), h.log().end(),
                          [](const std::string& l) { return l.find("cannot write") != std::string::npos; }),
            1);
  EXPECT_FALSE(fs::is_directory(tmp.dir() + "/spudworks"));
}

}  // namespace
