// The rooms as the one list of the game's scenes: the loading screen's numbers and the
// carry-on point follow from it, and a room put into it is played through on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "game/autoplay/autoplay_driver.h"
#include "game/flow/factory_map.h"
#include "game/flow/factory_run.h"
#include "game/flow/level_script.h"
#include "game/flow/loading_scene.h"
#include "game/rooms.h"
#include "tests/game/flow_statics.h"
#include "tests/harness/harness.h"
#include "tests/harness/temp_game.h"

namespace {

// The scene numbers the next buttons, the back key and the kept carry-on point stand for.
TEST(Rooms, TheLoadingScreenNumbersTheScenesInTheOrderOfPlayTheAdSceneLast) {
  const std::vector<std::string> catalogue = {"1. MainMenu Scene",
                                              "2. Selection Scene",
                                              "3. FarmingPotatoes",
                                              "4. Washing Potatoes(Factory)",
                                              "5. MiniGame",
                                              "6. PeelingPotatoesScene",
                                              "7. PotatoSelection",
                                              "8. Cutting Scene",
                                              "9. Frying Scene",
                                              "10. PackingScene",
                                              "11. LoadingPackage Scene",
                                              "12. Final Scene",
                                              "Fb Ad"};
  for (int n = 0; n < int(catalogue.size()); ++n) {
    EXPECT_EQ(LoadingScene::sceneName(n), catalogue[size_t(n)]) << "scene number " << n;
    EXPECT_EQ(LoadingScene::numberOf(catalogue[size_t(n)]), n);
  }
  for (int outside : {-1, 13}) EXPECT_EQ(LoadingScene::sceneName(outside), "") << outside;
  for (const char* unnumbered : {"LoadingScene", "Ads Test", "no such scene"})
    EXPECT_EQ(LoadingScene::numberOf(unnumbered), -1) << unnumbered;
  EXPECT_EQ(factory_run::firstCarryOn(), 3) << "washing, the factory's door";
  EXPECT_EQ(factory_run::lastCarryOn(), 10) << "the truck";
}

// A station as small as one can be: one tap on its item finishes it.
class TrialRoom : public LevelScript {
 public:
  TrialRoom() : LevelScript({.hidesBanner = false, .stepBursts = false}) {}
  SPUD_FIELD(engine::GameObject*, item);

  void OnTouchBegin() override {
    refreshLocation();
    if (done_ || !pickAt({item})) return;
    done_ = true;
    TaskComplete();
    startSequence(nextScene());
  }

 private:
  bool done_ = false;
};

class TrialPlayer : public AutoplayPlayer {
 public:
  engine::Task play(Hands& h, const AutoplayChoices&) override {
    h.doing("tapping the trial room's item");
    h.tapObject("Item");
    h.doing("waiting for the next button");
    co_await engine::until([] { return engine::find("NextButton") && engine::find("NextButton")->activeInTree(); });
    h.tapObject("NextButton");
  }
};

// Adding a room is its line in rooms() and its folder: a throwaway room put between the
// chips selection and cutting takes the number after the selection, whose style buttons
// ("next") now lead to it through the loading screen, and its own "next" leads on to
// cutting. Nothing else names it.
TEST(Rooms, ARoomPutInBetweenIsPlayedThroughFromTheOneBeforeToTheOneAfter) {
  namespace fs = std::filesystem;
  test::TempGame game;  // the game's folder with the room's folder added
  fs::copy(SPUD_DATA_DIR, game.dir(), fs::copy_options::recursive);
  fs::copy(SPUD_TESTS_DIR "/game/fixtures/trial_room", fs::path(game.dir()) / "trial_room",
           fs::copy_options::recursive);
  test::resetFlowStatics();
  test::Harness h;
  insertRoom({"trial_room/trial_room.scene.json", "Trial Room", SPUD_SCRIPT(TrialRoom), playedBy<TrialPlayer>(),
              nullptr, Stop::Interlude},
             "8. Cutting Scene");
  struct Undo {
    ~Undo() { removeRoom("Trial Room"); }
  } undo;
  engine::Assets::setRoot(game.dir());
  std::string err;
  ASSERT_TRUE(catalogueRooms(game.dir(), err)) << err;
  registerGameScripts();
  registerAutoplayPlayers();
  EXPECT_EQ(LoadingScene::numberOf("Trial Room"), 7);
  EXPECT_EQ(LoadingScene::numberOf("8. Cutting Scene"), 8) << "the rooms after it move up one";

  ASSERT_TRUE(h.load("7. PotatoSelection")) << h.error();
  AutoplayDriver driver("8. Cutting Scene", {"farm", 0, {}});
  std::vector<std::string> way{h.sceneName()};
  int mapGlowOnTheWay = -2;
  auto state = AutoplayDriver::State::Running;
  h.runUntil(
      [&] {
        if (h.sceneName() != way.back()) way.push_back(h.sceneName());
        if (h.sceneName() == "LoadingScene" && LoadingScene::SceneNumber == 7)
          if (auto* map = h.script<FactoryMap>("FactoryMap")) mapGlowOnTheWay = map->glowing();
        return (state = driver.afterFrame()) != AutoplayDriver::State::Running;
      },
      120);
  std::string log;
  for (const std::string& l : h.log()) log += l + "\n";
  ASSERT_EQ(state, AutoplayDriver::State::Reached) << driver.report() << "\n" << log;
  EXPECT_EQ(way, (std::vector<std::string>{"7. PotatoSelection", "LoadingScene", "Trial Room", "LoadingScene",
                                           "8. Cutting Scene"}));
  EXPECT_TRUE(h.logged("loading screen: scene number 7 \"Trial Room\""));
  EXPECT_TRUE(h.logged("loading screen: scene number 8 \"8. Cutting Scene\""));
  EXPECT_EQ(mapGlowOnTheWay, factory_run::placeOf(8)) << "off the map, it shows the station after it";
  EXPECT_EQ(factory_run::places(), 8) << "the map keeps its places";
}

}  // namespace
