/*
 * Plays the main menu, the stage and chips selections and the final scene by clicks and the back
 * key, and checks what each press does and where it leads. A test opens a scene on the harness,
 * lets frames run, then reads the scene's objects, the mixer and the game's statics. Those statics
 * (GameManager's flags, LoadingScene::SceneNumber, SelectChips::choice) outlive a scene, so the
 * fixture resets them around each test, and several tests plant a wrong value first to see it
 * overwritten. The banner and the stored answers must be set before a scene is opened.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/adnet/ad_screen.h"
#include "engine/script_api.h"
#include "game/ads/mob_ads_network.h"
#include "game/flow/game_manager.h"
#include "game/flow/loading_scene.h"
#include "game/menus/main_menu.h"
#include "game/menus/select_chips.h"
#include "game/menus/selection_script.h"
#include "tests/game/flow_statics.h"
#include "tests/game/gate_hands.h"
#include "tests/harness/harness.h"

namespace {

// Stands in for the real banner. visible() answers from what the last show or hide left, while
// shows counts every call, even one on a banner already up.
struct CountingBanner : engine::adnet::BannerView {
  CountingBanner()
      : BannerView("counting-banner", engine::adnet::AdSize::SmartBanner, engine::adnet::AdPosition::Top) {}
  int shows = 0;
  bool shown = false;
  void show() override {
    ++shows;
    shown = true;
  }
  void hide() override { shown = false; }
  bool visible() const override { return shown; }
};

class Menus : public ::testing::Test {
 protected:
  // The reset comes first so that the banner and the stored answers set after it stand when a test
  // opens its scene.
  void SetUp() override {
    test::resetFlowStatics();
    banner = std::make_shared<CountingBanner>();
    MobAdsNetwork::bannerView = banner;
    // A returning player: the first-launch pop-ups answered, the locked choices unlocked
    // (tests/game/consent_test.cpp and rewarded_test.cpp play those).
    for (const char* key : {"Consent", "ConsentSet", "DoorUnlocked", "TortillaChips", "RoundChips"})
      engine::Prefs::setInt(key, 1);
  }
  // gtest calls this before it destroys the fixture, so the statics are reset while the harness
  // still exists.
  void TearDown() override { test::resetFlowStatics(); }
  // A failed ASSERT here leaves only this helper: the test is marked as failed but its body runs
  // on with the scene that did not load.
  void open(const std::string& scene) {
    ASSERT_TRUE(h.load(scene)) << h.error();
    h.step();
  }
  // Says whether the button takes presses, not whether it can be seen. The path must name an
  // object with a button, as the result is not checked for null.
  bool live(const std::string& path) { return h.get(path).button()->interactable; }
  test::Harness h;
  std::shared_ptr<CountingBanner> banner;
};

// The play button takes no press before it shows; from its first fading in, a press plays
// as one after the arrivals would: the show ends at once and the game starts.
TEST_F(Menus, PlayPressedWhileItFadesInStartsTheGame) {
  open("1. MainMenu Scene");
  h.run(1.0f);
  // click() reports true although the button ignores the press; only the unchanged scene half a
  // second later shows that nothing came of it.
  ASSERT_TRUE(h.click("PlayButton"));
  h.run(0.5f);
  EXPECT_EQ(h.sceneName(), "1. MainMenu Scene") << "a press where the button is still unseen";
  EXPECT_FALSE(live("PlayButton"));
  h.run(1.5f);  // 3 s in: the title has landed, the button is fading in
  EXPECT_FALSE(live("PlayButton"));
  EXPECT_LT(h.get("PlayButton").sprite()->tint.a, 0.9f);
  // live() is false here just as it was at the ignored click, so it cannot tell the two moments
  // apart. What differs is that the fade-in has begun, and this press cuts the show short: mascot
  // and title jump to their final spots and the button to full alpha.
  ASSERT_TRUE(h.click("PlayButton"));
  EXPECT_NEAR(h.get("Mascot").position().x, MainMenu::kCharacterSpot.x, 1e-3);
  EXPECT_NEAR(h.get("Title").position().y, MainMenu::kTitleSpot.y, 1e-3);
  EXPECT_FLOAT_EQ(h.get("PlayButton").sprite()->tint.a, 1.0f);
  EXPECT_FALSE(live("PlayButton")) << "the play button still takes presses while the scene changes";
  EXPECT_FALSE(live("PrivacyButton"));
  EXPECT_FALSE(GameManager::skip);
  ASSERT_TRUE(h.click("PlayButton"));  // a second press changes nothing
  EXPECT_TRUE(h.runUntilScene("Fb Ad", 3.0f));
  EXPECT_TRUE(h.runUntilScene("2. Selection Scene", 10.0f));
}

TEST_F(Menus, PrivacyPanelHidesAndShowsTheMenuButtons) {
  open("1. MainMenu Scene");
  ASSERT_TRUE(h.click("PrivacyButton"));
  h.step();
  EXPECT_TRUE(h.get("PrivacyPolicy").activeOwn());
  for (const char* b : {"PlayButton", "PrivacyButton", "ExitButton"}) EXPECT_FALSE(h.get(b).activeOwn()) << b;
  ASSERT_TRUE(h.click("PrivacyPolicy/CloseButton"));
  h.step();
  EXPECT_FALSE(h.get("PrivacyPolicy").activeOwn());
  for (const char* b : {"PlayButton", "PrivacyButton", "ExitButton"}) EXPECT_TRUE(h.get(b).activeOwn()) << b;

  ASSERT_TRUE(h.click("WebsiteButton"));
  // answerGate returns false when no gate is open, so this also proves that the website button
  // asks a grown-up before it opens anything.
  ASSERT_TRUE(test::answerGate(h));
  // Has to be an ASSERT: back() on an empty vector is undefined behaviour.
  ASSERT_FALSE(h.platform().opened.empty());
  EXPECT_EQ(h.platform().opened.back(), h.script<MainMenu>("Main Camera")->websiteLink);
}

TEST_F(Menus, OneMusicObjectAfterTwoEntries) {
  open("1. MainMenu Scene");
  h.run(0.5f);
  // The second entry is requested on the same world, where the music object kept from the first
  // one is still alive; this is the case that could leave two.
  h.world().requestLoad("1. MainMenu Scene");
  h.step(2);
  int kept = 0;
  // Destroyed objects are passed over, as one may still be listed among the kept roots.
  for (auto& o : h.world().keptRoots())
    if (o->name() == "BGMusic" && !o->destroyed()) ++kept;
  EXPECT_EQ(kept, 1);
  ASSERT_NE(MainMenu::bgMusic, nullptr);
  EXPECT_TRUE(MainMenu::bgMusic->kept());
  EXPECT_TRUE(MainMenu::bgMusic->audio()->isPlaying());
  EXPECT_EQ(h.mixer().countOf("common/music-loop"), 2) << "the music restarts with each entry";
}

TEST_F(Menus, PacketsAreWholeAgainBeforeEachArrival) {
  open("1. MainMenu Scene");
  auto* m = h.script<MainMenu>("Main Camera");
  int arrivals = 0;
  // An arrival is counted on the frame where once turns from false to true, so the previous value
  // is carried along. If it is already true at the start, that is not counted.
  bool was = m->once;
  // At 60 frames a second this allows 25 s. The third arrival ends the loop early; a show that
  // stalls runs out the frames and fails the count after the loop.
  for (int frame = 0; frame < 60 * 25 && arrivals < 3; ++frame) {
    h.step();
    if (m->once && !was) {
      ++arrivals;
      EXPECT_FLOAT_EQ(m->conveyer->collider()->conveyorSpeed, 0.0f);
      for (size_t i = 0; i < m->packets.size(); ++i) {
        EXPECT_FLOAT_EQ(m->packets[i]->sprite()->tint.a, 1.0f) << "packet " << i << " arrival " << arrivals;
        EXPECT_EQ(m->packets[i]->sprite()->art, m->packetSpriteR[i].path);
      }
      // The mixer's count runs over the whole test, so at the second arrival it must be 2, not 1.
      EXPECT_EQ(h.mixer().countOf("menus/fill"), arrivals);
    }
    was = m->once;
  }
  EXPECT_EQ(arrivals, 3) << "the show stopped cycling";
  // The belt segments were recycled all along, so the belt in view never ran out.
  for (float x = -5.4f; x <= 5.4f; x += 0.3f) {
    bool covered = false;
    for (int i = 0; i < 5; ++i) {
      auto& seg = h.get("Belt/Segment" + std::to_string(i));
      // A segment covers x when x lies within half its width of its centre: one 4 wide at 0 covers
      // -2 to 2. The extra 0.01 keeps rounding at a seam from passing for a gap.
      covered |= std::abs(seg.position().x - x) <= seg.sprite()->size.x / 2 + 0.01f;
    }
    EXPECT_TRUE(covered) << "a gap in the belt at x = " << x;
  }
}

TEST_F(Menus, BannerShownAgainOnlyWhenHidden) {
  struct Case {
    const char* scene;
    bool hidden;
    int shows;
  };
  for (Case c :
       {Case{"2. Selection Scene", true, 1}, Case{"2. Selection Scene", false, 0}, Case{"7. PotatoSelection", true, 1},
        Case{"7. PotatoSelection", false, 0}, Case{"12. Final Scene", true, 1}, Case{"12. Final Scene", false, 0}}) {
    // One banner serves all six loads, so its count starts from zero each time; otherwise the
    // second case would still hold the 1 of the first. The flag is set before open() because the
    // scene acts on it as it starts.
    banner->shows = 0;
    GameManager::isBannerHide = c.hidden;
    open(c.scene);
    EXPECT_EQ(banner->shows, c.shows) << c.scene << " hidden=" << c.hidden;
    EXPECT_FALSE(GameManager::isBannerHide) << c.scene;
  }
}

TEST_F(Menus, BackKeyInTheStageSelectionLeadsToTheMainMenu) {
  open("2. Selection Scene");
  // A leftover number is planted, so the 0 read later can only have been written by the way back.
  LoadingScene::SceneNumber = 5;
  h.back();
  EXPECT_TRUE(h.runUntilScene("LoadingScene", 1.0f));
  EXPECT_EQ(LoadingScene::SceneNumber, 0);
  EXPECT_TRUE(h.runUntilScene("1. MainMenu Scene", 6.0f));
}

TEST_F(Menus, StagesLeadToTheFarmAndTheFactory) {
  for (auto [stage, number] : {std::pair{"FarmStage", 2}, std::pair{"FactoryStage", 3}}) {
    // Opened again for each stage, since the click before has led out of the scene.
    open("2. Selection Scene");
    ASSERT_TRUE(h.click(stage));
    EXPECT_TRUE(h.runUntilScene("LoadingScene", 2.0f)) << stage;
    EXPECT_EQ(LoadingScene::SceneNumber, number) << stage;
  }
}

TEST_F(Menus, FinalButtonsAreDeadForTheFirstTwoSeconds) {
  // Loaded without open(), whose extra step would already run a frame: the packet's x has to be
  // read before it starts to slide.
  ASSERT_TRUE(h.load("12. Final Scene")) << h.error();
  float x = h.get("Packet").position().x;
  h.step();
  EXPECT_TRUE(GameManager::showAds);
  // With the step before it this comes to about 1.87 s, just short of the two seconds. The 0.3 s
  // after the dead click carry it past them, and the unchanged scene name shows that the early
  // press was not saved up.
  h.run(1.85f);
  EXPECT_FALSE(live("HomeButton"));
  EXPECT_FALSE(live("ReplayButton"));
  ASSERT_TRUE(h.click("HomeButton"));
  h.run(0.3f);
  EXPECT_EQ(h.sceneName(), "12. Final Scene");
  EXPECT_NEAR(h.get("Packet").position().x, x + 3.8f, 1e-3) << "the packet made slid in";
  EXPECT_TRUE(live("HomeButton"));
  EXPECT_TRUE(live("ReplayButton"));
  ASSERT_TRUE(h.click("ReplayButton"));
  EXPECT_TRUE(h.runUntilScene("LoadingScene", 2.0f));
  EXPECT_EQ(LoadingScene::SceneNumber, 1);
}

// The back key in the final scene is its home button: dead while the packet made presents
// itself, then home to the main menu through the loading screen.
TEST_F(Menus, FinalBackKeyGoesHomeAsItsHomeButtonDoes) {
  open("12. Final Scene");
  h.run(1.0f);
  h.back();
  // Gives a way out wrongly taken by the early back key time to show.
  h.run(0.5f);
  EXPECT_EQ(h.sceneName(), "12. Final Scene");
  ASSERT_TRUE(h.runUntil([&] { return live("HomeButton"); }, 3));
  h.back();
  EXPECT_TRUE(h.runUntilScene("LoadingScene", 2.0f)) << "still in " << h.sceneName();
  EXPECT_EQ(LoadingScene::SceneNumber, 0);
  EXPECT_TRUE(h.runUntilScene("1. MainMenu Scene", 10.0f)) << "still in " << h.sceneName();
}

// The banner along the top covers neither the final scene's title nor the chips
// selection's mascot (at the top of its bob), on a laptop, a wide phone and a tablet.
TEST_F(Menus, TheBannerCoversNoTitleAndNoMascot) {
  struct Case {
    const char* scene;
    const char* object;
  };
  for (engine::Vec2 size : {engine::Vec2{1280, 800}, engine::Vec2{2400, 1080}, engine::Vec2{1024, 768}})
    for (Case c : {Case{"12. Final Scene", "Title"}, Case{"7. PotatoSelection", "Mascot"}}) {
      SCOPED_TRACE(std::string(c.scene) + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
      // The screen size is set before the scene opens, so that it is laid out for that size; the
      // ad screen is told the same size before its strip is read.
      h.setScreen(size);
      open(c.scene);
      h.ads().screen().setScreen(size);
      // The strip is in fractions of the screen, with y growing downwards, so max.y is its lower
      // edge: 0.125 on a screen 800 high would be 100 pixels. The camera then turns that into a
      // world height, where up is larger, and the object's top must stay below it.
      float stripBottom = h.ads().screen().bannerStrip(engine::adnet::AdPosition::Top).max.y * size.y;
      float bannerY = h.world().camera().screenToWorld({size.x / 2, stripBottom}).y;
      float top = -100;
      // Keeps the highest top edge over 90 frames, a second and a half, because a single frame
      // could catch the object low in its movement.
      for (int frame = 0; frame < 90; ++frame, h.step()) top = std::max(top, h.get(c.object).sprite()->bounds().max.y);
      EXPECT_LT(top, bannerY) << c.object << " reaches under the banner";
    }
}

TEST_F(Menus, ChipsChoiceResetsAndOnePickFreezesTheOthers) {
  // Planted so that the 0 after opening shows a reset and not merely the starting value.
  SelectChips::choice = 2;
  open("7. PotatoSelection");
  EXPECT_EQ(SelectChips::choice, 0) << "entering the scene resets the choice";
  EXPECT_FLOAT_EQ(engine::mainCamera().aspect, 1.46875f);

  ASSERT_TRUE(h.click("TortillaChips"));
  h.step();
  EXPECT_EQ(SelectChips::choice, 1);
  // The picked style is frozen along with the other two, so pressing it again does nothing either.
  for (const char* b : {"PotatoSticks", "TortillaChips", "RoundChips"}) {
    EXPECT_FALSE(live(b)) << b;
    EXPECT_FALSE(h.get(b).animator()->enabled) << b;
  }
  EXPECT_FALSE(h.get("Titles/RoundChipsTitle").animator()->enabled);
  ASSERT_TRUE(h.click("RoundChips"));
  h.step();
  EXPECT_EQ(SelectChips::choice, 1) << "a second pick changed the style";
  EXPECT_TRUE(h.runUntilScene("LoadingScene", 2.0f));
  EXPECT_EQ(LoadingScene::SceneNumber, 7);
}

}  // namespace
