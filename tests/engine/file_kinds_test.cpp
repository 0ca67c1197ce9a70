// Every kind of file the game reads, replaced by what a clumsy parent or a bad disk leaves
// there: a folder, a named pipe, a device, an endless file, a link out of the game folder.
// The real program never blocks, never reads without end, never crashes: it refuses the
// file with one line naming it and what it is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/harness/temp_game.h"

namespace {
namespace fs = std::filesystem;

enum class Kind { Folder, Pipe, Device, Huge, LinkOut };

struct Role {
  const char* name;
  /// A file of the game folder (under a copy of it), or empty: a file the player names.
  const char* gameFile;
  /// The program's arguments; GAME is the game folder, FILE the file.
  const char* args;
  /// The text of a good file, for a player's file that is a link elsewhere.
  const char* good;
};

const Role kRoles[] = {
    {"scene", "stations/frying/frying.scene.json", "--data GAME --scene \"9. Frying Scene\"", nullptr},
    {"part", "parents/parental_gate.part.json", "--data GAME --scene \"9. Frying Scene\"", nullptr},
    {"clip", "common/anim/idle-wiggle.json", "--data GAME --scene \"9. Frying Scene\"", nullptr},
    {"effect", "stations/frying/effects/pour-sticks.json", "--data GAME --scene \"9. Frying Scene\"", nullptr},
    {"art", "stations/frying/art/fried-stick.svg", "--data GAME --scene \"9. Frying Scene\"", nullptr},
    {"sceneFile", nullptr, "--scene-file FILE", R"({ "scene": "Mine", "objects": [] })"},
    {"input", nullptr, "--scene \"1. MainMenu Scene\" --input FILE", "[]"},
    {"prefs", nullptr, "--scene \"1. MainMenu Scene\" --prefs FILE", "{}"},
};

struct Case {
  const Role* role;
  Kind kind;
};

const char* kindName(Kind k) {
  switch (k) {
    case Kind::Folder: return "folder";
    case Kind::Pipe: return "pipe";
    case Kind::Device: return "device";
    case Kind::Huge: return "huge";
    case Kind::LinkOut: return "linkOut";
  }
  return "";
}

std::vector<Case> everyCase() {
  std::vector<Case> out;
  for (const Role& r : kRoles)
    for (Kind k : {Kind::Folder, Kind::Pipe, Kind::Device, Kind::Huge, Kind::LinkOut}) out.push_back({&r, k});
  return out;
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

class FileKinds : public ::testing::TestWithParam<Case> {};

TEST_P(FileKinds, AreRefusedWithOneLineNamingTheFileAndWhatItIs) {
  const Role& role = *GetParam().role;
  const Kind kind = GetParam().kind;
  test::TempGame tmp;
  std::string game = tmp.dir() + "/game", file;
  if (role.gameFile) {
    fs::copy(SPUD_DATA_DIR, game, fs::copy_options::recursive);
    file = game + "/" + role.gameFile;
  } else {
    file = tmp.dir() + "/players-file";
  }
  std::string outside = tmp.dir() + "/outside";
  if (role.gameFile) fs::rename(file, outside);
  else std::ofstream(outside) << role.good;
  fs::remove(file);
  switch (kind) {
    case Kind::Folder: fs::create_directory(file); break;
    case Kind::Pipe: ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); break;
    case Kind::Device: fs::create_symlink("/dev/zero", file); break;
    case Kind::Huge: {
      std::ofstream(file) << "{";
      fs::resize_file(file, 64u << 20);  // sparse: costs no disk
      break;
    }
    case Kind::LinkOut: fs::create_symlink(outside, file); break;
  }

  std::string args = replaceAll(replaceAll(role.args, "GAME", game), "FILE", file);
  if (role.name != std::string("prefs")) args += " --prefs " + tmp.dir() + "/prefs.json";
  std::string err = tmp.dir() + "/err.txt";
  // Killed after a minute: a file that blocks the game fails the case instead of the suite.
  std::string cmd = "timeout -s KILL 60 " + std::string(SPUD_BINARY) + " --headless --offline --frames 30 --log warn " +
                    args + " >/dev/null 2>" + err;
  int raw = std::system(cmd.c_str());
  int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(err);
  std::vector<std::string> naming;
  for (std::string line; std::getline(in, line);)
    if (line.find(file) != std::string::npos) naming.push_back(line);

  // What each kind is called, and what the game does: a game file or a recording is
  // refused (exit 2), preferences are kept in memory and play goes on.
  bool playsOn = role.name == std::string("prefs");
  std::string says = kind == Kind::Folder   ? " is a folder"
                     : kind == Kind::Pipe   ? " is a named pipe"
                     : kind == Kind::Device ? " is a device"
                     : kind == Kind::Huge   ? " is larger than "
                                            : " leads out of the game folder";
  if (kind == Kind::LinkOut && !role.gameFile) {
    // A file the player names may be anywhere: a link to a good one is read.
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(naming.empty()) << naming[0];
    return;
  }
  if (kind == Kind::Huge && role.name == std::string("art")) {
    // Only the head of an art file is read by the engine (for its size).
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(naming.empty()) << naming[0];
    return;
  }
  EXPECT_EQ(status, playsOn ? 0 : 2);
  ASSERT_EQ(naming.size(), 1u) << "status " << status << "\n" << cmd;
  // Preferences say what is wrong after the file's name and a colon.
  EXPECT_TRUE(naming[0].find(file + says) != std::string::npos ||
              naming[0].find(file + ":" + says) != std::string::npos)
      << naming[0];
}

INSTANTIATE_TEST_SUITE_P(EveryFileTheGameReads, FileKinds, ::testing::ValuesIn(everyCase()),
                         [](const auto& c) { return std::string(c.param.role->name) + "_" + kindName(c.param.kind); });

}  // namespace

// A picture the disk does not take is a failed run: the line says why and the status is 2.
TEST(Screenshot, ThatCannotBeWrittenExitsTwoSayingWhy) {
  test::TempGame tmp;
  std::string err = tmp.dir() + "/err.txt";
  std::string cmd = "timeout -s KILL 60 " + std::string(SPUD_BINARY) +
                    " --scene \"1. MainMenu Scene\" --offline --log error --screenshot /dev/full --prefs " + tmp.dir() +
                    "/prefs.json 2>" + err;
  int raw = std::system(cmd.c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
  std::ifstream in(err);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("could not write /dev/full: No space left on device"), std::string::npos) << text.str();
}
