// What the whole game keeps from one start to the next: the shelf filled packet by packet
// over nine games, and the factory carried on where a run stopped.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "tests/game/room_walk.h"
#include "tests/playthrough/game_run.h"

namespace {
constexpr const char* kFinal = "12. Final Scene";

bool reachedFinal(const test::GameRun& r) {
  return r.status == 0 && r.output.find(std::string("reached \"") + kFinal + "\"") != std::string::npos;
}

// Nine whole games on one preferences file, each its own start of the program, one for
// each chips style and flavour: each puts its packet on the shelf and keeps the others.
TEST(Progress, NineWholeGamesFillTheShelfPlaceByPlace) {
  const std::string prefs = ::testing::TempDir() + "spud-nine-packets.prefs";
  std::remove(prefs.c_str());
  struct Packet {
    int style, flavour;
  };
  const Packet order[] = {{0, 0}, {1, 2}, {2, 1}, {0, 2}, {1, 0}, {2, 2}, {0, 1}, {1, 1}, {2, 0}};
  int expected = 0;
  for (size_t k = 0; k < std::size(order); ++k) {
    const Packet& p = order[k];
    SCOPED_TRACE("game " + std::to_string(k + 1) + ": style " + std::to_string(p.style) + ", flavour " +
                 std::to_string(p.flavour));
    test::GameRun r =
        test::runGame("--headless --autoplay --autoplay-stage factory --autoplay-chips " + std::to_string(p.style) +
                      " --autoplay-flavour " + std::to_string(p.flavour) + " --prefs '" + prefs + "' --log info");
    ASSERT_TRUE(reachedFinal(r)) << r.output;
    expected |= 1 << (p.style * 3 + p.flavour);
    auto stored = test::storedPrefs(prefs);
    EXPECT_EQ(stored["Shelf"], expected);
    EXPECT_EQ(std::popcount(unsigned(stored["Shelf"])), int(k + 1));
  }
  std::remove(prefs.c_str());
}

// A run that stops at a station (the program ends there, as when it is killed: what it
// keeps is written as the station opens), then a new start that carries on from the map:
// that station opens straight from the stage selection, with the style and flavour chosen
// before, and the rest of the game plays to the end.
struct StopCase {
  std::string scene;
  int number;
};

std::vector<StopCase> everyStop() {
  std::vector<StopCase> out;
  for (const std::string& s : test::factoryRooms()) out.push_back({s, sceneNumberOf(s)});
  return out;
}

class CarryOn : public ::testing::TestWithParam<StopCase> {};

TEST_P(CarryOn, ANewStartCarriesOnAtTheStationAndPlaysToTheEnd) {
  const StopCase& c = GetParam();
  const std::string prefs = ::testing::TempDir() + "spud-carry-on-" + std::to_string(c.number) + ".prefs";
  std::remove(prefs.c_str());
  test::GameRun first = test::runGame(
      "--headless --autoplay --autoplay-stage factory --autoplay-chips 1 "
      "--autoplay-flavour 2 --until \"" +
      c.scene + "\" --prefs '" + prefs + "' --log info");
  ASSERT_EQ(first.status, 0) << first.output;
  // Other choices this time: the kept ones win where they were made before the stop.
  test::GameRun next = test::runGame(
      "--headless --autoplay --autoplay-stage map --autoplay-chips 0 "
      "--autoplay-flavour 0 --prefs '" +
      prefs + "' --log info");
  SCOPED_TRACE(next.output);
  ASSERT_TRUE(reachedFinal(next));
  EXPECT_NE(next.output.find("stage selection: carrying on at " + c.scene), std::string::npos);
  const std::string selection = "loaded scene \"2. Selection Scene\"";
  auto after = next.output.find(selection);
  ASSERT_NE(after, std::string::npos);
  auto there = next.output.find("loaded scene \"" + c.scene + "\"", after);
  ASSERT_NE(there, std::string::npos);
  // Nothing of the factory before it is played again.
  for (const StopCase& earlier : everyStop())
    if (earlier.number < c.number) {
      EXPECT_EQ(next.output.find("loaded scene \"" + earlier.scene + "\""), std::string::npos) << earlier.scene;
    }
  // The style is kept once chosen, the flavour once the fryer is left.
  const int style = c.number > sceneNumberOf("7. PotatoSelection") ? 1 : 0;
  const int flavour = c.number > sceneNumberOf("9. Frying Scene") ? 2 : 0;
  EXPECT_NE(
      next.output.find("shelf: packet of style " + std::to_string(style) + ", flavour " + std::to_string(flavour)),
      std::string::npos);
  EXPECT_EQ(test::storedPrefs(prefs).count("FactoryAt"), 0u) << "the next run starts at washing";
  std::remove(prefs.c_str());
}

INSTANTIATE_TEST_SUITE_P(EveryStation, CarryOn, ::testing::ValuesIn(everyStop()),
                         [](const auto& c) { return "scene" + std::to_string(c.param.number); });

// A real kill in the middle of the factory: the file is whole, and the next start carries
// on at the station the run was killed in.
TEST(CarryOnAfterAKill, ANewStartCarriesOnWhereTheKilledRunWas) {
  const std::string prefs = ::testing::TempDir() + "spud-carry-on-killed.prefs";
  std::remove(prefs.c_str());
  const std::string cmd = "exec '" + std::string(SPUDWORKS_BIN) +
                          "' --headless --autoplay --autoplay-stage factory --autoplay-chips 2 "
                          "--autoplay-flavour 1 --prefs '" +
                          prefs + "' >/dev/null 2>&1";
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Killed once the run is past the chips selection, wherever it then is.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  bool killed = false;
  while (std::chrono::steady_clock::now() < deadline && !killed) {
    std::map<std::string, int> stored;
    std::string error;
    std::ifstream in(prefs);
    std::stringstream text;
    text << in.rdbuf();
    if (engine::Prefs::parse(text.str(), stored, error) && stored["FactoryAt"] >= 7) killed = kill(pid, SIGKILL) == 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  int st = 0;
  waitpid(pid, &st, 0);
  ASSERT_TRUE(killed && WIFSIGNALED(st)) << "the run ended before it could be killed";
  auto stored = test::storedPrefs(prefs);
  const int at = stored["FactoryAt"];
  const std::vector<StopCase> stops = everyStop();
  const StopCase* where = nullptr;
  for (const StopCase& c : stops)
    if (c.number == at) where = &c;
  ASSERT_NE(where, nullptr) << "FactoryAt " << at;
  test::GameRun next = test::runGame("--headless --autoplay --autoplay-stage map --prefs '" + prefs + "' --log info");
  SCOPED_TRACE(next.output);
  ASSERT_TRUE(reachedFinal(next));
  EXPECT_NE(next.output.find("stage selection: carrying on at " + where->scene), std::string::npos);
  EXPECT_NE(next.output.find("shelf: packet of style 2"), std::string::npos) << "the style chosen before the kill";
  std::remove(prefs.c_str());
}

}  // namespace
