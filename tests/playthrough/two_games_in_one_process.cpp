// Two whole games in one process, each through the program's own session: the second
// must not meet anything the first left behind, so each plays as it does alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/session.h"

namespace {

// One session with these options and fresh preferences: its exit status and everything it
// printed and logged, as a terminal would show it.
std::string playOnce(std::vector<std::string> args) {
  const std::string prefs = ::testing::TempDir() + "spud-two-games.prefs";
  const std::string out = ::testing::TempDir() + "spud-two-games.out";
  std::remove(prefs.c_str());
  args.insert(args.begin(), SPUDWORKS_BIN);
  for (const char* more : {"--headless", "--seed", "1", "--log", "info", "--data", SPUD_DATA_DIR, "--prefs"})
    args.push_back(more);
  args.push_back(prefs);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  Options opt;
  std::string error;
  EXPECT_TRUE(parseOptions(int(argv.size()), argv.data(), opt, error)) << error;

  std::fflush(stdout);
  std::fflush(stderr);
  int savedOut = ::dup(1), savedErr = ::dup(2);
  int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::dup2(fd, 1);
  ::dup2(fd, 2);
  ::close(fd);
  int status = runSession(opt, argv[0]);
  std::fflush(stdout);
  std::fflush(stderr);
  ::dup2(savedOut, 1);
  ::dup2(savedErr, 2);
  ::close(savedOut);
  ::close(savedErr);

  std::stringstream text;
  text << std::ifstream(out).rdbuf();
  std::remove(out.c_str());
  std::remove(prefs.c_str());
  return "exit status " + std::to_string(status) + "\n" + text.str();
}

// Where two runs' output parts: the first line that differs, or empty when none does.
std::string firstDifference(const std::string& a, const std::string& b) {
  std::istringstream as(a), bs(b);
  std::string la, lb;
  for (int line = 1;; ++line) {
    bool moreA = bool(std::getline(as, la)), moreB = bool(std::getline(bs, lb));
    if (!moreA && !moreB) return "";
    if (!moreA || !moreB || la != lb)
      return "line " + std::to_string(line) + ": first run \"" + (moreA ? la : "(ended)") + "\", second run \"" +
             (moreB ? lb : "(ended)") + "\"";
  }
}

// A whole game, then a taps-only one from a station (easy carry forced on there), each
// played twice in turn: the second of each plays line for line as the first.
TEST(TwoGames, EachPlaysInOneProcessAsItDoesAlone) {
  const std::vector<std::string> whole = {"--autoplay"};
  const std::vector<std::string> taps = {"--autoplay-taps", "--scene", "8. Cutting Scene"};
  const std::string wholeFirst = playOnce(whole), tapsFirst = playOnce(taps);
  const std::string wholeAgain = playOnce(whole), tapsAgain = playOnce(taps);

  EXPECT_NE(wholeFirst.find("exit status 0\n"), std::string::npos) << wholeFirst;
  EXPECT_NE(wholeFirst.find("autoplay: reached \"12. Final Scene\""), std::string::npos) << wholeFirst;
  EXPECT_NE(tapsFirst.find("exit status 0\n"), std::string::npos) << tapsFirst;
  EXPECT_NE(tapsFirst.find("autoplay: easy carry on for taps-only play from \"8. Cutting Scene\""), std::string::npos)
      << tapsFirst;
  EXPECT_EQ(firstDifference(wholeFirst, wholeAgain), "");
  EXPECT_EQ(firstDifference(tapsFirst, tapsAgain), "");
}

}  // namespace
