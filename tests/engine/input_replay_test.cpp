// The real program replaying a recorded play from a file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/harness/temp_game.h"

namespace {

class Replay : public ::testing::Test {
 protected:
  struct Run {
    int status;
    std::string err;
  };
  std::string file(const std::string& name, const std::string& text) const {
    std::string path = tmp.dir() + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
  /// Runs the program, killed after `limit` seconds when one is given (status 137).
  Run run(const std::string& args, int limit = 0) const {
    std::string err = tmp.dir() + "/err.txt";
    std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                      (limit ? "timeout -s KILL " + std::to_string(limit) + " " : std::string()) + SPUD_BINARY + " " +
                      args + " --prefs " + tmp.dir() + "/prefs.json >/dev/null 2>" + err;
    int raw = std::system(cmd.c_str());
    std::ifstream in(err);
    std::stringstream ss;
    ss << in.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ss.str()};
  }
  /// The game time at which a scene was loaded, from the program's log; -1 when never.
  static double loadedAt(const std::string& log, const std::string& scene) {
    std::string key = "loaded scene \"" + scene + "\" at ";
    auto at = log.find(key);
    return at == std::string::npos ? -1 : std::stod(log.substr(at + key.size()));
  }
  test::TempGame tmp;
};

TEST_F(Replay, ABadFileIsOneErrorLineAndStatusTwo) {
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {"[{\"at\": 1, \"do\": \"press\", \"x\": 0", "not JSON"},
      {"{\"at\": 1}", "not an array"},
      {"[7]", "event 0: not an object"},
      {"[{\"at\": 1, \"do\": \"jump\", \"x\": 0, \"y\": 0}]", "event 0: \"do\""},
      {"[{\"at\": 1, \"do\": \"press\", \"x\": 0}]", "event 0: \"y\""},
      {"[{\"at\": 1, \"do\": \"press\", \"x\": \"left\", \"y\": 0}]", "event 0: \"x\""},
      {"[{\"at\": 1, \"do\": \"back\", \"x\": 0}]", "event 0: \"back\" takes no \"x\""},
      {"[{\"do\": \"back\"}]", "event 0: \"at\""},
      {"[{\"at\": -1, \"do\": \"back\"}]", "event 0: \"at\""},
      {"[{\"at\": 2, \"do\": \"back\"}, {\"at\": 1, \"do\": \"back\"}]", "event 1: \"at\" goes back"},
      {"[{\"at\": 1, \"do\": \"back\", \"when\": 3}]", "event 0: unknown key \"when\""},
      {"[{\"at\": 1, \"do\": \"back\"}, {\"at\": 1e9, \"do\": \"back\"}]",
       "event 1: \"at\" must be seconds from 0 to 3600"},
  };
  for (const Case& c : cases) {
    std::string path = file("bad.json", c.text);
    Run r = run("--headless --frames 2 --input " + path);
    EXPECT_EQ(r.status, 2) << c.text;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.text << "\n" << r.err;
    EXPECT_NE(r.err.find(path), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.text << "\n" << r.err;
  }
  Run missing = run("--headless --frames 2 --input " + tmp.dir() + "/none.json");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("none.json does not exist"), std::string::npos) << missing.err;

  // A screenshot waits for the last action: one a lifetime away is refused, not waited for.
  std::string late = file("late.json", R"([{"at": 1e9, "do": "back"}])");
  Run shot = run("--offline --screenshot " + tmp.dir() + "/late.png --input " + late, 60);
  EXPECT_EQ(shot.status, 2) << shot.err;
  EXPECT_NE(shot.err.find("must be seconds from 0 to 3600"), std::string::npos) << shot.err;
}

// A child taps the farm's home button after 2 s of real time and the house of its question
// at 2.5 s: the loading screen follows the fade, not before the house; a tap due after the
// run has ended is never made.
TEST_F(Replay, ActionsLandAtTheirRealTime) {
  std::string tap = file("tap.json", R"([{"at": 2.0, "do": "press", "x": -4.6, "y": 2.3},
                                         {"at": 2.1, "do": "release", "x": -4.6, "y": 2.3},
                                         {"at": 2.5, "do": "press", "x": -1.55, "y": 0},
                                         {"at": 2.6, "do": "release", "x": -1.55, "y": 0}])");
  Run r = run("--headless --scene \"3. FarmingPotatoes\" --seconds 8 --input " + tap);
  ASSERT_EQ(r.status, 0) << r.err;
  double loading = loadedAt(r.err, "LoadingScene");
  EXPECT_GE(loading, 2.6) << r.err;
  EXPECT_LT(loading, 4.0) << r.err;
  EXPECT_GT(loadedAt(r.err, "2. Selection Scene"), loading) << r.err;

  Run early = run("--headless --scene \"3. FarmingPotatoes\" --seconds 1.9 --input " + tap);
  EXPECT_EQ(loadedAt(early.err, "LoadingScene"), -1) << early.err;
}

// With a screenshot and no length given, the run lasts until the last action has landed.
TEST_F(Replay, AScreenshotIsTakenAfterTheLastAction) {
  std::string back = file("back.json", R"([{"at": 1.0, "do": "back"},
                                          {"at": 1.5, "do": "press", "x": -1.55, "y": 0},
                                          {"at": 1.6, "do": "release", "x": -1.55, "y": 0},
                                          {"at": 6.0, "do": "move", "x": 0, "y": 0}])");
  std::string png = tmp.dir() + "/shot.png";
  Run r = run("--scene \"9. Frying Scene\" --offline --screenshot " + png + " --input " + back);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(png));
  EXPECT_GE(loadedAt(r.err, "LoadingScene"), 1.6) << r.err;
  EXPECT_GT(loadedAt(r.err, "2. Selection Scene"), loadedAt(r.err, "LoadingScene")) << r.err;
}

// The window takes the same file (SDL's dummy drivers: no display needed), in real time.
TEST_F(Replay, TheWindowReplaysTheSameFile) {
  std::string back = file("back.json", R"([{"at": 0.2, "do": "back"},
                                          {"at": 0.5, "do": "press", "x": -1.55, "y": 0},
                                          {"at": 0.6, "do": "release", "x": -1.55, "y": 0}])");
  Run r = run("--scene \"8. Cutting Scene\" --seconds 2 --input " + back);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_GE(loadedAt(r.err, "LoadingScene"), 0.6) << r.err;
}

// The home button asks in pictures, in the window as headless; the play arrow keeps the
// child where it was.
TEST_F(Replay, TheHomeQuestionAppearsAndPlayStays) {
  std::string play = file("play.json", R"([{"at": 1.0, "do": "press", "x": -4.6, "y": 2.3},
                                          {"at": 1.1, "do": "release", "x": -4.6, "y": 2.3},
                                          {"at": 2.0, "do": "press", "x": 1.55, "y": 0},
                                          {"at": 2.1, "do": "release", "x": 1.55, "y": 0}])");
  for (const char* mode : {"--headless", ""}) {
    Run r = run(std::string(mode) + " --scene \"6. PeelingPotatoesScene\" --offline --seconds 5 --input " + play);
    ASSERT_EQ(r.status, 0) << r.err;
    auto asked = r.err.find("leave question: home or play on?");
    ASSERT_NE(asked, std::string::npos) << mode << "\n" << r.err;
    EXPECT_NE(r.err.find("leave question: play on", asked), std::string::npos) << mode << "\n" << r.err;
    EXPECT_EQ(loadedAt(r.err, "LoadingScene"), -1) << mode << "\n" << r.err;
  }
}

// Actions may share their time, and each still lands: a tap whose press and release come at
// once, and two backs at once, the first asking the home question and the second answering
// it with "play on".
TEST_F(Replay, ActionsAtTheSameTimeEachLand) {
  const char* plays[] = {R"([{"at": 1.0, "do": "press", "x": -4.6, "y": 2.3},
                             {"at": 1.0, "do": "release", "x": -4.6, "y": 2.3},
                             {"at": 2.0, "do": "press", "x": 1.55, "y": 0},
                             {"at": 2.0, "do": "release", "x": 1.55, "y": 0}])",
                         R"([{"at": 1.0, "do": "back"}, {"at": 1.0, "do": "back"}])"};
  for (const char* play : plays) {
    SCOPED_TRACE(play);
    Run r =
        run("--headless --scene \"6. PeelingPotatoesScene\" --offline --seconds 4 --input " + file("same.json", play));
    ASSERT_EQ(r.status, 0) << r.err;
    auto asked = r.err.find("leave question: home or play on?");
    ASSERT_NE(asked, std::string::npos) << r.err;
    EXPECT_NE(r.err.find("leave question: play on", asked), std::string::npos) << r.err;
    EXPECT_EQ(loadedAt(r.err, "LoadingScene"), -1) << r.err;
  }
}

// The final scene's back key, once its buttons are live, goes home as its home button does.
TEST_F(Replay, TheFinalSceneBackKeyGoesHome) {
  std::string back = file("back.json", R"([{"at": 2.5, "do": "back"}])");
  Run r = run("--headless --scene \"12. Final Scene\" --offline --seconds 9 --input " + back);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_GE(loadedAt(r.err, "LoadingScene"), 2.5) << r.err;
  EXPECT_GT(loadedAt(r.err, "1. MainMenu Scene"), loadedAt(r.err, "LoadingScene")) << r.err;
}

// A grown-up's limit of 10 minutes, the truck loaded by a child who first looks about for
// a while: loaded before the limit, the way goes on to the final scene; loaded after it,
// the next loading screen rests, and no tap nor the back key takes the child further.
TEST_F(Replay, ThePlayTimeLimitRestsAtTheFirstStationEndAfterIt) {
  auto truck = [](double t) {
    std::string out;
    for (int box = 0; box < 3; ++box, t += 4.5) {
      std::string at = std::to_string(t);
      out += R"({"at": )" + at + R"(, "do": "press", "x": -1.5, "y": -0.85},)" + R"({"at": )" +
             std::to_string(t + 0.1) + R"(, "do": "move", "x": 1.55, "y": -0.1},)" + R"({"at": )" +
             std::to_string(t + 0.2) + R"(, "do": "release", "x": 1.55, "y": -0.1},)";
    }
    // The next button, shown a second after the last box.
    out += R"({"at": )" + std::to_string(t + 1.5) + R"(, "do": "press", "x": 4.4, "y": -2.6},)" + R"({"at": )" +
           std::to_string(t + 1.6) + R"(, "do": "release", "x": 4.4, "y": -2.6})";
    return out;
  };
  for (double start : {570.0, 600.0}) {
    SCOPED_TRACE("the truck loaded from " + std::to_string(start) + " s");
    std::ofstream(tmp.dir() + "/prefs.json") << R"({"PlayLimit": 10})";
    std::string taps;
    for (int k = 0; k < 12; ++k) {
      std::string at = std::to_string(start + 16 + k), x = std::to_string(-4.8 + 0.85 * k);
      taps += R"(,{"at": )" + at + R"(, "do": "press", "x": )" + x + R"(, "y": 0.5})" + R"(,{"at": )" + at +
              R"(5, "do": "release", "x": )" + x + R"(, "y": 0.5})";
    }
    std::string play = file(
        "play.json", "[" + truck(start) + taps + R"(,{"at": )" + std::to_string(start + 29) + R"(, "do": "back"}])");
    Run r = run("--headless --scene \"11. LoadingPackage Scene\" --offline --seconds " + std::to_string(start + 32) +
                " --input " + play);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("play time: five minutes left"), std::string::npos) << r.err;
    const double loading = loadedAt(r.err, "LoadingScene");
    ASSERT_GT(loading, start) << r.err;
    if (start < 600) {
      EXPECT_LT(loading, 600.0);
      EXPECT_GT(loadedAt(r.err, "12. Final Scene"), loading) << r.err;
      EXPECT_EQ(r.err.find("rest screen: shown"), std::string::npos) << r.err;
    } else {
      EXPECT_NE(r.err.find("play time: 10 minutes played, time for a rest"), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("rest screen: shown"), std::string::npos) << r.err;
      EXPECT_EQ(loadedAt(r.err, "12. Final Scene"), -1) << r.err;
      EXPECT_EQ(r.err.find("rest screen: over"), std::string::npos) << r.err;
    }
  }
}

}  // namespace
