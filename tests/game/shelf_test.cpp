// The shelf of the nine packets: what the final scene puts on it, what the main menu's
// picture button shows, the one big celebration, and what an old file or Start again leaves.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/prefs.h"
#include "game/menus/select_chips.h"
#include "game/menus/shelf.h"
#include "game/parents/settings.h"
#include "game/stations/frying/fry_chips_and_add_flavour.h"
#include "tests/game/flow_statics.h"
#include "tests/game/gate_hands.h"
#include "tests/harness/harness.h"

namespace {
constexpr const char* kFinal = "12. Final Scene";
constexpr const char* kMenu = "1. MainMenu Scene";
const char* const kStyles[] = {"sticks", "tortilla", "round"};

class ShelfTest : public ::testing::Test {
 protected:
  void SetUp() override { test::resetFlowStatics(); }
  std::string slotArt(int place) { return h.get("Shelf/Board/Slot" + std::to_string(place)).uiImage()->art; }
  bool made(int place) { return slotArt(place).find("outline") == std::string::npos; }
  int shownMade() {
    int n = 0;
    for (int p = 0; p < 9; ++p) n += made(p);
    return n;
  }
  void openMenu() {
    engine::Prefs::setInt("Consent", 1);
    engine::Prefs::setInt("ConsentSet", 0);
    ASSERT_TRUE(h.load(kMenu)) << h.error();
    h.run(4.0f);
  }
  void finalWith(int style, int flavour) {
    SelectChips::choice = style;
    FryChipsAndAddFlavour::flavourChoice = flavour;
    ASSERT_TRUE(h.load(kFinal)) << h.error();
    h.step();
  }
  test::Harness h;
};

// The packet made stands at the place of its style (row) and flavour (column) only once
// it has flown there; it is stored as the scene opens, so a child who leaves keeps it.
TEST_F(ShelfTest, TheFinalSceneFliesThePacketMadeOntoItsPlace) {
  engine::Prefs::setInt("Shelf", Shelf::bitOf(0, 0));
  finalWith(1, 2);
  const int place = 1 * 3 + 2;
  EXPECT_TRUE(Shelf::holds(1, 2)) << "stored at once";
  EXPECT_EQ(slotArt(place), "menus/packet-outline-tortilla");
  EXPECT_TRUE(made(0));
  EXPECT_EQ(shownMade(), 1);
  EXPECT_EQ(h.get("Packet").sprite()->art, "menus/packet-tortilla");
  EXPECT_EQ(h.get("Packet/Badge").sprite()->art, "frying/flavour-chilli");
  ASSERT_TRUE(h.runUntil([&] { return h.get("Shelf/Flyer").activeOwn(); }, 2.0f)) << "the packet never took off";
  EXPECT_EQ(slotArt(place), "menus/packet-outline-tortilla") << "not there before it lands";
  const int cheers = h.mixer().countOf("common/cheer-yay") + h.mixer().countOf("common/cheer-welldone") +
                     h.mixer().countOf("common/cheer-awesome") + h.mixer().countOf("common/cheer-greatjob");
  ASSERT_TRUE(h.runUntil([&] { return !h.get("Shelf/Flyer").activeOwn(); }, 2.0f));
  EXPECT_EQ(slotArt(place), "menus/packet-tortilla");
  EXPECT_EQ(h.get("Shelf/Board/Slot" + std::to_string(place) + "/Badge").uiImage()->color.a, 1.0f);
  EXPECT_EQ(h.mixer().countOf("menus/shelf-land"), 1);
  EXPECT_EQ(h.mixer().countOf("common/cheer-yay") + h.mixer().countOf("common/cheer-welldone") +
                h.mixer().countOf("common/cheer-awesome") + h.mixer().countOf("common/cheer-greatjob"),
            cheers + 1);
  EXPECT_EQ(h.mixer().countOf("common/fanfare"), 0) << "the big celebration is for the ninth";
  EXPECT_EQ(h.get("Shelf/Board").uiImage()->art, "menus/shelf-wood");
}

// The ninth packet: confetti, the fanfare and a gold shelf, once; the next final scene
// starts gold and celebrates no more.
TEST_F(ShelfTest, TheNinthPacketIsCelebratedOnceAndTheShelfStaysGold) {
  engine::Prefs::setInt("Shelf", 511 & ~Shelf::bitOf(2, 1));
  finalWith(2, 1);
  EXPECT_EQ(h.get("Shelf/Board").uiImage()->art, "menus/shelf-wood");
  ASSERT_TRUE(h.runUntil([&] { return h.mixer().countOf("common/fanfare") == 1; }, 5.0f));
  EXPECT_EQ(h.get("Shelf/Board").uiImage()->art, "menus/shelf-gold");
  EXPECT_TRUE(Shelf::gold());
  EXPECT_EQ(shownMade(), 9);
  h.run(2.0f);
  finalWith(0, 0);
  EXPECT_EQ(h.get("Shelf/Board").uiImage()->art, "menus/shelf-gold");
  h.run(5.0f);
  EXPECT_EQ(h.mixer().countOf("common/fanfare"), 1) << "celebrated once only";
}

// A file from before the shelf: an empty shelf, nine grey outlines of their own packets,
// and the old keys as they were.
TEST_F(ShelfTest, AnOldFileIsAnEmptyShelfAndKeepsItsKeys) {
  const std::string path = h.prefsPath();
  {
    std::ofstream(path) << R"({"Consent": 1, "ConsentSet": 0, "level1Completed": 1, "DoorUnlocked": 1,
                              "TortillaChips": 1, "IsWeRated": 1, "MusicOn": 0})";
  }
  engine::Prefs::open(path);
  const auto before = engine::Prefs::all();
  openMenu();
  ASSERT_TRUE(h.click("ShelfButton"));
  h.step();
  ASSERT_TRUE(h.get("Shelf/Veil").activeOwn());
  for (int p = 0; p < 9; ++p) {
    SCOPED_TRACE("place " + std::to_string(p));
    EXPECT_EQ(slotArt(p), std::string("menus/packet-outline-") + kStyles[p / 3]);
    EXPECT_LT(h.get("Shelf/Board/Slot" + std::to_string(p) + "/Badge").uiImage()->color.a, 1.0f) << "grey";
  }
  for (const auto& [key, value] : before) EXPECT_EQ(engine::Prefs::getInt(key), value) << key;
}

// On the main menu it is a pop-up: the menu under it does not answer, and its close
// button or the back key closes it.
TEST_F(ShelfTest, TheMenuPopUpShowsTheShelfAndClosesByButtonOrBackKey) {
  openMenu();
  engine::Prefs::setInt("Shelf", Shelf::bitOf(0, 1) | Shelf::bitOf(2, 2));
  ASSERT_TRUE(h.click("ShelfButton"));
  h.step();
  EXPECT_EQ(shownMade(), 2);
  EXPECT_TRUE(made(1));
  EXPECT_TRUE(made(8));
  h.tap("PlayButton");
  h.run(1.0f);
  EXPECT_EQ(h.sceneName(), kMenu) << "the play button is under the shelf";
  h.back();
  h.step(2);
  EXPECT_FALSE(h.get("Shelf/Veil").activeOwn());
  EXPECT_FALSE(h.get("ExitConfirm/ExitPopBg").activeInTree()) << "the back key closed the shelf only";
  ASSERT_TRUE(h.click("ShelfButton"));
  h.step();
  ASSERT_TRUE(h.click("Shelf/Board/CloseButton"));
  h.step();
  EXPECT_FALSE(h.get("Shelf/Veil").activeOwn());
}

// Start again, after its question, empties the shelf; the shelf opened then is empty.
TEST_F(ShelfTest, StartAgainEmptiesTheShelf) {
  openMenu();
  engine::Prefs::setInt("Shelf", 511);
  engine::Prefs::setInt("ShelfGold", 1);
  ASSERT_TRUE(h.click("GrownUpsButton"));
  ASSERT_TRUE(test::answerGate(h));
  ASSERT_TRUE(h.click("ParentsCorner/Veil/Panel/StartAgainButton"));
  EXPECT_EQ(Shelf::count(), 9) << "not before the question is answered";
  ASSERT_TRUE(h.click("ParentsCorner/Veil/Confirm/Panel/YesButton"));
  EXPECT_EQ(Shelf::count(), 0);
  EXPECT_FALSE(Shelf::gold());
  ASSERT_TRUE(h.click("ParentsCorner/Veil/Panel/CloseButton"));
  ASSERT_TRUE(h.click("ShelfButton"));
  h.step();
  EXPECT_EQ(shownMade(), 0);
  EXPECT_EQ(h.get("Shelf/Board").uiImage()->art, "menus/shelf-wood");
}

// What is stored survives a new start of the game: a new engine on the same file.
TEST(ShelfRestart, TheShelfSurvivesANewStart) {
  test::Harness::Options opt;
  opt.prefsPath = ::testing::TempDir() + "spud-shelf-restart.json";
  std::remove(opt.prefsPath.c_str());
  {
    test::resetFlowStatics();
    test::Harness first(opt);
    SelectChips::choice = 2;
    ASSERT_TRUE(first.load(kFinal)) << first.error();
    first.run(4.0f);
  }
  test::resetFlowStatics();
  engine::Prefs::clearMemory();
  test::Harness next(opt);
  engine::Prefs::setInt("Consent", 1);
  ASSERT_TRUE(next.load(kMenu)) << next.error();
  next.run(4.0f);
  ASSERT_TRUE(next.click("ShelfButton"));
  next.step();
  EXPECT_EQ(next.get("Shelf/Board/Slot6").uiImage()->art, "menus/packet-round");
  EXPECT_EQ(next.get("Shelf/Board/Slot0").uiImage()->art, "menus/packet-outline-sticks");
  std::remove(opt.prefsPath.c_str());
}

}  // namespace
