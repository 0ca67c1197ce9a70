// Plays the game by autoplay from its first scene as far as the shipped scenes go: the
// goal is the first scene of the order of play that is not shipped yet (the run must end
// on the loading screen saying so), or the final scene once everything is shipped.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "engine/scene/scene_catalogue.h"
#include "game/flow/loading_scene.h"

namespace {

struct GameRun {
  int status = -1;
  std::string output;
};

GameRun runGame(const std::string& args) {
  GameRun r;
  std::string cmd = std::string("'") + SPUDWORKS_BIN + "' " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

TEST(Playthrough, AutoplayGoesAsFarAsTheShippedScenes) {
  std::string err;
  ASSERT_TRUE(engine::SceneCatalogue::scan(SPUD_DATA_DIR, err)) << err;
  const std::string finalScene = "12. Final Scene";
  std::string goal = finalScene;
  std::vector<std::string> before;
  for (int i = 0;; ++i) {
    std::string name = LoadingScene::sceneName(i);
    ASSERT_FALSE(name.empty()) << "the order of play ends with \"" << finalScene << "\"";
    if (!engine::SceneCatalogue::fileOf(name)) {
      goal = name;
      break;
    }
    if (name == finalScene) break;
    before.push_back(name);
  }
  // A first launch on a fresh device: the privacy pop-up and the consent question come too.
  std::string prefs = "/tmp/spud-playthrough-" + std::to_string(::getpid()) + ".json";
  std::remove(prefs.c_str());
  GameRun r = runGame("--headless --autoplay --prefs '" + prefs + "' --until \"" + goal + "\" --log info");
  std::remove(prefs.c_str());
  SCOPED_TRACE("goal \"" + goal + "\"; the run said:\n" + r.output);
  for (const std::string& name : before)
    EXPECT_NE(r.output.find("autoplay: \"" + name + "\" done in"), std::string::npos) << "never finished " << name;
  if (goal == finalScene) {
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.output.find("reached \"" + finalScene + "\""), std::string::npos);
  } else {
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("\"" + goal + "\" is not shipped; staying here"), std::string::npos);
    EXPECT_NE(r.output.find("stuck in \"LoadingScene\""), std::string::npos);
  }
}

}  // namespace
