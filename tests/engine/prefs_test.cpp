// Stored preferences: absent keys, atomic writes, corrupt files, unwritable folders, files
// the game did not make, and two games on one file.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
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

// Nothing in it can be read: its bytes are kept aside and an empty file takes its place.
TEST_P(CorruptPrefs, IsKeptAsideWithOneLineAndTheGameStartsEmpty) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << GetParam().text;
  Prefs::open(path);
  EXPECT_TRUE(Prefs::all().empty());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find(path), std::string::npos) << log[0];
  EXPECT_EQ(readAll(path + ".corrupt"), GetParam().text);
  EXPECT_TRUE(stored().empty());
  Prefs::setInt("fresh", 1);
  EXPECT_EQ(stored(), (std::map<std::string, int>{{"fresh", 1}}));
}

INSTANTIATE_TEST_SUITE_P(Files, CorruptPrefs,
                         ::testing::Values(Corrupt{"bad_json", "{\"a\" 1, \"b\": 2}"}, Corrupt{"empty", ""},
                                           Corrupt{"cut_in_its_first_value", "{\"a\": 12"},
                                           Corrupt{"not_an_object", "[1, 2]"},
                                           Corrupt{"not_an_integer", "{\"a\": 1.5}"},
                                           Corrupt{"out_of_range", "{\"a\": 99999999999}"},
                                           Corrupt{"above_the_signed_range", "{\"a\": 18446744073709551615}"},
                                           Corrupt{"binary", "\xff\xfe\x01"}),
                         [](const auto& c) { return std::string(c.param.what); });

struct Damaged {
  const char* what;
  std::string text;
  const char* says;
};
class DamagedPrefs : public PrefsFile, public ::testing::WithParamInterface<Damaged> {};

// A number no JSON reader holds, or a file cut short, costs only the keys it touches.
TEST_P(DamagedPrefs, KeepTheirReadableKeys) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << GetParam().text;
  Prefs::open(path);
  const std::map<std::string, int> readable{{"DoorUnlocked", 1}, {"level1Completed", 1}};
  EXPECT_EQ(Prefs::all(), readable);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find(GetParam().says), std::string::npos) << log[0];
  EXPECT_EQ(readAll(path + ".corrupt"), GetParam().text);
  EXPECT_EQ(stored(), readable) << "written back at once";
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPrefs,
    ::testing::Values(
        Damaged{"beyond_a_double", R"({"DoorUnlocked":1,"level1Completed":1,"X":1e999})", "\"X\""},
        Damaged{"just_beyond_a_double", R"({"DoorUnlocked":1,"X":1e309,"level1Completed":1})", "\"X\""},
        Damaged{"below_a_double", R"({"X":-1e999,"DoorUnlocked":1,"level1Completed":1})", "\"X\""},
        Damaged{"four_hundred_digits",
                "{\"DoorUnlocked\":1,\"level1Completed\":1,\"X\":1" + std::string(400, '0') + "}", "\"X\""},
        Damaged{"cut_short", R"({"DoorUnlocked":1,"level1Completed":1,"ChipsMa)", "cut short"},
        // "12" of a cut "123" is no value the game wrote
        Damaged{"cut_in_a_number", R"({"DoorUnlocked":1,"level1Completed":1,"ChipsMade":12)", "cut short"},
        Damaged{"junk_after_a_key", R"({"DoorUnlocked":1,"level1Completed":1, ]] "X": 2})", "not valid JSON"}),
    [](const auto& c) { return std::string(c.param.what); });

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

// The game says on screen when progress will not last: it must know before the first
// write, and hear it from the browser's storage as well as from the file system.
TEST_F(PrefsFile, LastingSaysWhetherTheNextRunWillSeeWhatIsWritten) {
  Prefs::open(path);
  EXPECT_TRUE(Prefs::lasting()) << "a folder still to be made";
  Prefs::setInt("a", 1);
  EXPECT_TRUE(Prefs::lasting());
  Prefs::setHostRefuses("the browser keeps no site data");
  EXPECT_FALSE(Prefs::lasting());
  Prefs::setHostRefuses("the browser keeps no site data");
  EXPECT_EQ(log.size(), 1u) << "said once";
  Prefs::setInt("b", 2);
  EXPECT_FALSE(Prefs::lasting()) << "the file takes it, the browser does not";

  std::ofstream(tmp.dir() + "/blocked") << "x";
  Prefs::open(tmp.dir() + "/blocked/prefs.json");
  EXPECT_FALSE(Prefs::lasting()) << "known before anything is written";
  Prefs::setInt("a", 1);
  EXPECT_FALSE(Prefs::lasting());

  fs::create_directories(tmp.dir() + "/dir/prefs.json");
  Prefs::open(tmp.dir() + "/dir/prefs.json");
  EXPECT_FALSE(Prefs::lasting()) << "a file left as it is";

  Prefs::open("");
  EXPECT_TRUE(Prefs::lasting()) << "memory only by choice";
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

// One bad key costs only itself: the others stay, the file as it was is kept aside, and a
// second corruption does not replace the first copy.
TEST_F(PrefsFile, ABadKeyIsDroppedAloneAndEveryCorruptCopyIsKept) {
  fs::create_directories(fs::path(path).parent_path());
  const std::string first = "{\"level1Completed\": 1, \"DoorUnlocked\": \"1\", \"Consent\": 18446744073709551615}";
  std::ofstream(path, std::ios::binary) << first;
  Prefs::open(path);
  EXPECT_EQ(Prefs::all(), (std::map<std::string, int>{{"level1Completed", 1}}));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("\"Consent\" \"DoorUnlocked\""), std::string::npos) << log[0];
  EXPECT_EQ(readAll(path + ".corrupt"), first);
  EXPECT_EQ(stored(), (std::map<std::string, int>{{"level1Completed", 1}})) << "written back at once";

  std::ofstream(path, std::ios::binary | std::ios::trunc) << "{ torn";
  Prefs::open(path);
  EXPECT_EQ(readAll(path + ".corrupt"), first);
  EXPECT_EQ(readAll(path + ".corrupt.1"), "{ torn");
}

// Whatever is in the way of the copy's name, the file goes to a free one, and the line
// says where it really went.
TEST_F(PrefsFile, ADirectoryInTheWayOfTheCopyIsPassedBy) {
  fs::create_directories(path + ".corrupt/inside");
  std::ofstream(path, std::ios::binary) << "not json";
  Prefs::open(path);
  Prefs::setInt("fresh", 1);
  EXPECT_EQ(readAll(path + ".corrupt.1"), "not json");
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log[0].find("kept as " + path + ".corrupt.1"), std::string::npos) << log[0];
  EXPECT_TRUE(fs::is_directory(path + ".corrupt/inside"));
}

// A planted link where the game makes its temporary file or its lock is removed, never
// followed: its target stays as it was.
TEST_F(PrefsFile, PlantedLinksBesideTheFileAreNeverFollowed) {
  fs::create_directories(fs::path(path).parent_path());
  std::string victim = tmp.dir() + "/victim.txt";
  std::ofstream(victim) << "precious";
  for (const char* beside : {".tmp", ".lock"}) {
    SCOPED_TRACE(beside);
    fs::remove(path + beside);
    fs::create_symlink(victim, path + beside);
    Prefs::open(path);
    Prefs::setInt(std::string("k").append(beside + 1), 1);
    EXPECT_EQ(readAll(victim), "precious");
    EXPECT_EQ(Prefs::getInt(std::string("k").append(beside + 1)), stored()[std::string("k").append(beside + 1)]);
  }
  EXPECT_TRUE(log.empty()) << log[0];
}

// What is not a regular file is neither read nor written over: a named pipe does not hang
// the start, a device is not read for ever, a directory is not renamed.
TEST_F(PrefsFile, WhatIsNotARegularFileIsRefusedByWhatItIs) {
  fs::create_directories(fs::path(path).parent_path());
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"a folder", [&] { fs::create_directory(path); }},
      {"a named pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
      {"a device", [&] { fs::create_symlink("/dev/zero", path); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    fs::remove(path);
    c.make();
    auto kind = fs::status(path).type();
    Prefs::open(path);
    Prefs::setInt("ChipsMade", 3);
    EXPECT_EQ(Prefs::getInt("ChipsMade"), 3) << "play goes on in memory";
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(path + " is " + c.what), std::string::npos) << log[0];
    EXPECT_EQ(fs::status(path).type(), kind) << "left as it was";
  }
}

TEST_F(PrefsFile, AFileLargerThanAnyPreferencesIsMovedAsideUnread) {
  fs::create_directories(fs::path(path).parent_path());
  std::string big(2 << 20, ' ');
  big[0] = '{';
  std::ofstream(path, std::ios::binary) << big;
  Prefs::open(path);
  EXPECT_TRUE(Prefs::all().empty());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("larger than 1 MiB"), std::string::npos) << log[0];
  EXPECT_EQ(fs::file_size(path + ".corrupt"), big.size());
}

// Runs fn in a child process (as nobody, who cannot read root's private files, when the
// suite runs as root and `asNobody` holds); returns the child's log. The child is to exit
// 0, or with `status` given, says how it exited.
std::vector<std::string> inChild(const std::function<void()>& fn, bool asNobody, int* exitStatus = nullptr) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    if (asNobody && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(3);
    engine::Log::setSink([&](engine::LogLevel, const std::string& l) {
      std::string line = l + "\n";
      if (::write(fds[1], line.data(), line.size()) < 0) _exit(4);
    });
    fn();
    _exit(0);
  }
  ::close(fds[1]);
  std::string all;
  char buf[512];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) all.append(buf, size_t(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (exitStatus) *exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  else EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::vector<std::string> lines;
  std::istringstream in(all);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}
std::vector<std::string> asAnotherUser(const std::function<void()>& fn) { return inChild(fn, true); }

// A file of someone else's (left by one run as root) or with its mode taken away holds
// progress: it is never taken for a first run and written over.
TEST_F(PrefsFile, AFileThatCannotBeReadIsNeverWrittenOver) {
  std::string folder = fs::path(path).parent_path();
  fs::create_directories(folder);
  for (std::string d = folder; d.size() >= tmp.dir().size(); d = fs::path(d).parent_path().string())
    ::chmod(d.c_str(), 0777);
  const std::string progress = "{\"level1Completed\": 1}\n";
  std::ofstream(path, std::ios::binary) << progress;
  ::chmod(path.c_str(), 0);
  auto lines = asAnotherUser([&] {
    Prefs::open(path);
    Prefs::setInt("ChipsMade", 1);
    Prefs::setInt("ChipsMade", 2);
    if (Prefs::getInt("ChipsMade") != 2) _exit(5);
  });
  ::chmod(path.c_str(), 0644);
  EXPECT_EQ(readAll(path), progress);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(path + " cannot be read: Permission denied"), std::string::npos) << lines[0];
}

// A file that cannot be replaced (a folder where the player may write files but not
// remove the one there): a copy is kept, the line says why the file could not be
// rewritten, and it stays as it was.
TEST_F(PrefsFile, AFileThatCannotBeRewrittenStaysAsItWas) {
  std::string folder = fs::path(path).parent_path();
  fs::create_directories(folder);
  for (const std::string& d : {tmp.dir(), tmp.dir() + "/data"}) ::chmod(d.c_str(), 0755);
  ::chmod(folder.c_str(), 01777);  // sticky: only a file's owner may rename or remove it
  std::ofstream(path, std::ios::binary) << "{\"level1Completed\": 1, \"Bad\": true}";
  ::chmod(path.c_str(), 0644);
  if (::geteuid() != 0) GTEST_SKIP() << "needs a second user to own the file";
  auto lines = asAnotherUser([&] {
    Prefs::open(path);
    if (Prefs::getInt("level1Completed") != 1) _exit(5);
    Prefs::setInt("ChipsMade", 1);
  });
  EXPECT_EQ(readAll(path), "{\"level1Completed\": 1, \"Bad\": true}");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("could not be rewritten (cannot rename " + path + ".tmp over it: Operation not permitted)"),
            std::string::npos)
      << lines[0];
  EXPECT_EQ(readAll(path + ".corrupt"), "{\"level1Completed\": 1, \"Bad\": true}");
}

// On a full disk the repaired file cannot be written: the damaged one stays where it is
// (with its readable keys for the next start) and its copy is kept.
TEST_F(PrefsFile, ARepairOnAFullDiskLeavesTheFileAsItWas) {
  fs::create_directories(fs::path(path).parent_path());
  const std::string damaged = R"({"DoorUnlocked":1,"level1Completed":1,"X":1e999})";
  std::ofstream(path, std::ios::binary) << damaged;
  auto lines = inChild(
      [&] {
        // No file may grow past a few bytes: every write fails as on a full disk.
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small {
          8, 8
        };
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(6);
        Prefs::open(path);
        if (Prefs::getInt("DoorUnlocked") != 1) _exit(5);
      },
      false);
  EXPECT_EQ(readAll(path), damaged);
  EXPECT_EQ(readAll(path + ".corrupt"), damaged);
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("could not be rewritten (cannot write " + path + ".tmp: File too large)"), std::string::npos)
      << lines[0];
  Prefs::open(path);
  EXPECT_EQ(stored(), (std::map<std::string, int>{{"DoorUnlocked", 1}, {"level1Completed", 1}}));
  EXPECT_FALSE(fs::exists(path + ".corrupt.1")) << "the same bytes are kept once";
}

// Each line names what really failed: a folder where the temporary file goes, a folder
// that cannot be made on a read-only disk.
TEST_F(PrefsFile, ASaveThatFailsNamesWhatStoodInTheWay) {
  fs::create_directories(path + ".tmp");
  Prefs::open(path);
  Prefs::setInt("ChipsMade", 1);
  Prefs::setInt("ChipsMade", 2);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("cannot write " + path + " (" + path + ".tmp is a folder)"), std::string::npos) << log[0];

  std::string disk = tmp.dir() + "/disk";
  fs::create_directories(disk);
  int status = 0;
  auto lines = inChild(
      [&] {
        // A disk of its own, mounted read-only, where the data folder is still to be made.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("spudtest", disk.c_str(), "tmpfs", MS_RDONLY, nullptr) != 0)
          _exit(7);
        Prefs::open(disk + "/spudworks/prefs.json");
        Prefs::setInt("ChipsMade", 1);
      },
      false, &status);
  if (status == 7) GTEST_SKIP() << "no mount namespace here for a read-only disk";
  ASSERT_EQ(status, 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("cannot make the folder " + disk + "/spudworks: Read-only file system"), std::string::npos)
      << lines[0];
}

// Two games on one file: each write takes in what the other wrote since, and the keys
// this run changed win.
TEST_F(PrefsFile, TwoGamesOnOneFileKeepEachOthersKeys) {
  Prefs::open(path);
  Prefs::setInt("Volume", 1);
  Prefs::setInt("level1Completed", 0);
  Prefs::open(path);  // this run has changed nothing yet
  pid_t other = ::fork();
  if (other == 0) {
    Prefs::open(path);
    Prefs::setInt("level1Completed", 1);
    Prefs::deleteKey("Volume");
    _exit(0);
  }
  ::waitpid(other, nullptr, 0);
  Prefs::setInt("ChipsMade", 5);
  EXPECT_EQ(stored(), (std::map<std::string, int>{{"ChipsMade", 5}, {"level1Completed", 1}}));
  Prefs::setInt("Volume", 2);
  EXPECT_EQ(stored(), (std::map<std::string, int>{{"ChipsMade", 5}, {"Volume", 2}, {"level1Completed", 1}}));
}

}  // namespace
