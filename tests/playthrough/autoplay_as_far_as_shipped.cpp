// Plays the game by autoplay from its first scene as far as the shipped scenes go: the
// goal is the first scene of the order of play that is not shipped yet (the run must end
// on the loading screen saying so), or the final scene once everything is shipped.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/prefs.h"
#include "engine/scene/scene_catalogue.h"
#include "game/flow/loading_scene.h"
#include "game/parents/settings.h"
#include "game/rooms.h"
#include "tests/playthrough/game_run.h"

namespace {

using test::GameRun;
using test::runGame;

// The goal of a run from the first scene: the final scene, or the first scene of the
// order of play that is not shipped yet; `before` gets the scenes on the way.
std::string shippedGoal(std::vector<std::string>& before) {
  std::string err;
  EXPECT_TRUE(catalogueRooms(SPUD_DATA_DIR, err)) << err;
  std::string finalScene = "12. Final Scene";
  for (int i = 0;; ++i) {
    std::string name = LoadingScene::sceneName(i);
    if (name.empty()) {
      ADD_FAILURE() << "the order of play ends with \"" << finalScene << "\"";
      return finalScene;
    }
    if (!engine::SceneCatalogue::fileOf(name)) return name;
    if (name == finalScene) return name;
    before.push_back(name);
  }
}

// The run reached its goal, finishing every scene on the way.
void expectReached(const GameRun& r, const std::string& goal, const std::vector<std::string>& before) {
  for (const std::string& name : before)
    EXPECT_NE(r.output.find("autoplay: \"" + name + "\" done in"), std::string::npos) << "never finished " << name;
  if (goal == "12. Final Scene") {
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.output.find("reached \"" + goal + "\""), std::string::npos);
  } else {
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("\"" + goal + "\" is not shipped; staying here"), std::string::npos);
    EXPECT_NE(r.output.find("stuck in \"LoadingScene\""), std::string::npos);
  }
}

TEST(Playthrough, AutoplayGoesAsFarAsTheShippedScenes) {
  std::vector<std::string> before;
  const std::string goal = shippedGoal(before);
  // Its own preferences file: a test never touches the player's.
  const std::string prefs = ::testing::TempDir() + "spud-as-far-as-shipped.prefs";
  std::remove(prefs.c_str());
  GameRun r = runGame("--headless --autoplay --until \"" + goal + "\" --prefs '" + prefs + "' --log info");
  SCOPED_TRACE("goal \"" + goal + "\"; the run said:\n" + r.output);
  expectReached(r, goal, before);
  // The scripts' diagnostic lines are debug lines: none reaches the info level.
  for (const char* leftover :
       {"[info] here\n", "[info] Here I am", " Hello\n", "[info] press button", "[info] Finished"})
    EXPECT_EQ(r.output.find(leftover), std::string::npos) << leftover;
  for (size_t at = r.output.find("[info] "); at != std::string::npos; at = r.output.find("[info] ", at + 1)) {
    size_t end = r.output.find('\n', at);
    std::string line = r.output.substr(at + 7, end - at - 7);
    EXPECT_FALSE(!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
        << "a bare number: " << line;
  }
  std::remove(prefs.c_str());
}

// The whole game from a fresh preferences file, for each stage and chips style: the
// packing station packs the style chosen at the chips selection.
struct Route {
  std::string stage;
  int chips;
  bool tapsOnly = false;  ///< easy carry on and no pointer move while pressed
};

class WholeGame : public ::testing::TestWithParam<Route> {};

TEST_P(WholeGame, PlaysFromTheLoadingScreenToTheFinalScene) {
  const Route& route = GetParam();
  std::vector<std::string> before;
  const std::string goal = shippedGoal(before);
  // The factory stage starts at the washing line (while it is locked, the farm is played).
  if (route.stage == "factory") std::erase(before, std::string("3. FarmingPotatoes"));
  const std::string prefs = ::testing::TempDir() + "spud-" + route.stage + std::to_string(route.chips) +
                            (route.tapsOnly ? "taps" : "") + ".prefs";
  std::remove(prefs.c_str());
  GameRun r = runGame(std::string("--headless ") + (route.tapsOnly ? "--autoplay-taps" : "--autoplay") + " --until \"" +
                      goal + "\" --autoplay-stage " + route.stage + " --autoplay-chips " + std::to_string(route.chips) +
                      " --prefs '" + prefs + "' --log debug");
  SCOPED_TRACE("goal \"" + goal + "\"; the run said:\n" + r.output);
  expectReached(r, goal, before);
  if (route.tapsOnly) {
    EXPECT_NE(r.output.find("grown-ups' corner: easyCarry on"), std::string::npos) << "switched on in the corner";
  }
  if (std::find(before.begin(), before.end(), "10. PackingScene") != before.end()) {
    EXPECT_NE(r.output.find("[debug] " + std::to_string(route.chips) + " Hello"), std::string::npos)
        << "packing packs the chosen style";
  }
  std::remove(prefs.c_str());
}

INSTANTIATE_TEST_SUITE_P(EveryRoute, WholeGame,
                         ::testing::Values(Route{"farm", 0}, Route{"farm", 1}, Route{"farm", 2}, Route{"factory", 0},
                                           Route{"factory", 1}, Route{"factory", 2},
                                           // Taps only: both stages and every style between them.
                                           Route{"farm", 0, true}, Route{"factory", 1, true}, Route{"farm", 2, true}),
                         [](const auto& c) {
                           return c.param.stage + std::to_string(c.param.chips) + (c.param.tapsOnly ? "taps" : "");
                         });

// The whole game with the parents' switches set first, as a grown-up does through the gate;
// the switches are stored as set and play goes on to the end in each position.
struct Switches {
  std::string name;
  std::vector<std::pair<std::string, bool>> set;  // setting name, on
};

class WholeGameSwitched : public ::testing::TestWithParam<Switches> {};

TEST_P(WholeGameSwitched, PlaysToTheFinalSceneWithTheSwitchesAsAGrownUpSetThem) {
  const Switches& c = GetParam();
  std::vector<std::string> before;
  const std::string goal = shippedGoal(before);
  const std::string prefs = ::testing::TempDir() + "spud-switches-" + c.name + ".prefs";
  std::remove(prefs.c_str());
  std::string list;
  for (auto& [name, on] : c.set) list += (list.empty() ? "" : ",") + name + (on ? "=on" : "=off");
  GameRun r = runGame("--headless --autoplay --until \"" + goal + "\" --autoplay-settings " + list + " --prefs '" +
                      prefs + "' --log info");
  SCOPED_TRACE("the run said:\n" + r.output);
  expectReached(r, goal, before);
  for (auto& [name, on] : c.set) {
    const Settings::Row* row = Settings::named(name);
    ASSERT_TRUE(row);
    EXPECT_NE(r.output.find("grown-ups' corner: " + name + (on ? " on" : " off")), std::string::npos) << name;
    EXPECT_EQ(test::storedPrefs(prefs)[std::string(row->key)], on ? 1 : 0) << name;
  }
  std::remove(prefs.c_str());
}

INSTANTIATE_TEST_SUITE_P(EveryPosition, WholeGameSwitched,
                         ::testing::Values(Switches{"silent", {{"music", false}, {"effects", false}}},
                                           Switches{"effectsOnly", {{"music", false}, {"personalisedAds", true}}},
                                           Switches{"musicOnly", {{"effects", false}}}),
                         [](const auto& c) { return c.param.name; });

}  // namespace

namespace {

// The random seed a launch logs, or empty.
std::string seedOf(const GameRun& r) {
  size_t at = r.output.find("random seed ");
  if (at == std::string::npos) return "";
  at += std::string("random seed ").size();
  return r.output.substr(at, r.output.find_first_of(" \n", at) - at);
}

// Two launches of the game in a window ask the parental gate's numbers from different
// seeds; --seed and the runs that must repeat themselves keep theirs.
TEST(Launch, EachLaunchTakesAFreshSeedUnlessOneIsGivenOrTheRunMustRepeat) {
  auto launch = [](const std::string& args) {
    std::string prefs = ::testing::TempDir() + "/launch-seed-prefs.json";
    std::remove(prefs.c_str());
    GameRun r = runGame("--scene \"1. MainMenu Scene\" --seconds 0.2 --log debug --prefs '" + prefs + "' " + args,
                        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ");
    return seedOf(r) + (r.output.find("no desktop window") != std::string::npos ? " headless" : "");
  };
  std::string first = launch(""), second = launch("");
  if (first.find("headless") != std::string::npos) GTEST_SKIP() << "no desktop window in this build";
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second) << "two launches, two seeds";
  EXPECT_EQ(launch("--seed 7"), "7");
  EXPECT_EQ(launch("--headless"), "1") << "tests keep theirs";
}

}  // namespace
