// Progress that cannot be kept is said on screen: on the main menu once a run (over the
// first-launch note, where a blocked browser always starts) and in the grown-ups' corner,
// while the game plays on.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/prefs.h"
#include "tests/game/flow_statics.h"
#include "tests/game/gate_hands.h"
#include "tests/harness/harness.h"
#include "tests/harness/temp_game.h"

namespace {
constexpr const char* kMenu = "1. MainMenu Scene";
constexpr const char* kCard = "StorageNotice/Card";
constexpr const char* kWarning = "ParentsCorner/Veil/Panel/StorageWarning";
constexpr const char* kKeeps = "ParentsCorner/Veil/Panel/KeptLine";

class StorageNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override { test::resetFlowStatics(); }
  void TearDown() override {
    test::resetFlowStatics();
    engine::Time::setTimeScale(1);
  }
  bool shown(test::Harness& h, const std::string& path) { return h.get(path).activeInTree(); }
  void openMenu(test::Harness& h) {
    ASSERT_TRUE(h.load(kMenu)) << h.error();
    h.run(1.5f);  // the first-launch note is up after a second
  }
  void openCorner(test::Harness& h) {
    ASSERT_TRUE(h.click("GrownUpsButton"));
    h.step();
    ASSERT_TRUE(test::answerGate(h));
    h.step();
  }
};

TEST_F(StorageNoticeTest, StorageThatKeepsSaysNothing) {
  test::Harness h;
  openMenu(h);
  EXPECT_TRUE(shown(h, "PrivacyPopUp"));
  EXPECT_FALSE(shown(h, kCard));
  ASSERT_TRUE(h.click("PrivacyPopUp/AcceptButton"));
  h.step();
  openCorner(h);
  EXPECT_TRUE(shown(h, kKeeps));
  EXPECT_FALSE(shown(h, kWarning));
}

// A browser that keeps no site data: the page tells the game after it starts.
TEST_F(StorageNoticeTest, ABrowserThatKeepsNothingIsSaidOnceOverTheFirstLaunchNoteAndTheGamePlaysOn) {
  test::Harness h;
  openMenu(h);
  engine::Prefs::setHostRefuses("the browser keeps no site data");
  h.step();
  ASSERT_TRUE(shown(h, kCard));
  EXPECT_TRUE(shown(h, std::string(kCard) + "/Picture")) << "a picture for the child";
  EXPECT_TRUE(shown(h, "PrivacyPopUp")) << "the note stays, the notice beside it";

  ASSERT_TRUE(h.click("PrivacyPopUp/AcceptButton")) << "the note answers under the notice";
  h.step();
  EXPECT_EQ(engine::Prefs::getInt("Consent"), 1) << "kept for this visit";
  EXPECT_TRUE(shown(h, kCard));
  ASSERT_TRUE(h.click(kCard)) << "a tap puts it away";
  h.step();
  EXPECT_FALSE(shown(h, kCard));

  openCorner(h);
  EXPECT_TRUE(shown(h, kWarning)) << "the corner says it for as long as it holds";
  EXPECT_TRUE(shown(h, std::string(kWarning) + "/Picture"));
  EXPECT_FALSE(shown(h, kKeeps));

  ASSERT_TRUE(h.load(kMenu)) << h.error();
  h.run(1.0f);
  EXPECT_FALSE(shown(h, kCard)) << "said once a run";
}

// The desktop: a data folder the game cannot write under is known before the first write.
TEST_F(StorageNoticeTest, AnUnwritableDataFolderIsSaidFromTheStart) {
  test::TempGame tmp;
  std::ofstream(tmp.dir() + "/blocked") << "x";
  test::Harness::Options o;
  o.prefsPath = tmp.dir() + "/blocked/prefs.json";
  test::Harness h(o);
  openMenu(h);
  EXPECT_TRUE(shown(h, kCard));
  ASSERT_TRUE(h.click("PrivacyPopUp/AcceptButton"));
  h.step();
  EXPECT_TRUE(h.click("PlayButton")) << "the game plays on";
}
}  // namespace
