// The main menu's first launch and consent as a player meets them: the privacy pop-up
// that freezes and mutes the game, the consent question whose answer stays as given,
// the exit confirmation on the back key, and the press sounds of the menu buttons.
#include <gtest/gtest.h>

#include "engine/adnet/ad_network.h"
#include "game/ads/mob_ads_network.h"
#include "game/audio/ui_effect_and_ads_script.h"
#include "game/menus/main_menu.h"
#include "tests/game/flow_statics.h"
#include "tests/game/gate_hands.h"
#include "tests/harness/harness.h"

namespace {
constexpr const char* kMenu = "1. MainMenu Scene";
// The buttons that must vanish while a pop-up is up. The tests walk this list, so a button added
// to the menu belongs here too.
const char* const kMenuButtons[] = {"PlayButton", "PrivacyButton", "WebsiteButton", "ExitButton", "GrownUpsButton"};

test::Harness::Options online(bool on = true) {
  test::Harness::Options o;
  o.online = on;
  return o;
}

class Consent : public ::testing::Test {
 protected:
  explicit Consent(test::Harness::Options o = online()) : h(std::move(o)) {}
  void SetUp() override { test::resetFlowStatics(); }
  void TearDown() override {
    test::resetFlowStatics();
    engine::Time::setTimeScale(1);
  }
  void open() {
    ASSERT_TRUE(h.load(kMenu)) << h.error();
    h.step();
  }
  void returningPlayer() {
    engine::Prefs::setInt("Consent", 1);
    engine::Prefs::setInt("ConsentSet", 1);
  }
  bool shown(const std::string& path) { return h.get(path).activeInTree(); }
  /// A grown-up's "yes": the button, then the gate it asks.
  bool agree() { return h.click("ConsentPanel/YesButton") && test::answerGate(h); }
  float volumeOf(const std::string& path) { return h.get(path).audio()->volume(); }
  test::Harness h;
};

TEST_F(Consent, TheFirstLaunchAsksAfterASecondWithTheGameFrozenAndOnlyMusicAndEffectsHeard) {
  open();
  for (const char* b : kMenuButtons) EXPECT_FALSE(shown(b)) << b << " waits for the pop-up";
  EXPECT_TRUE(shown("ConsentPanel")) << "no answer stored yet";
  // The pop-up is due after 1 s: it must be absent at 0.9 s and present at 1.1 s.
  h.run(0.9f);
  EXPECT_FALSE(shown("PrivacyPopUp"));
  h.run(0.2f);
  ASSERT_TRUE(shown("PrivacyPopUp"));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_FALSE(shown("ExitConfirm")) << "the back key is not watched meanwhile";
  EXPECT_FALSE(shown("WebsiteButton"));
  EXPECT_EQ(volumeOf("Conveyer"), 0.0f);
  EXPECT_EQ(volumeOf("BGMusic"), 0.35f);
  EXPECT_EQ(volumeOf("SoundManager/Effects"), 1.0f);
  ASSERT_TRUE(h.mixer().muted);
  // The mixer mutes everything except a list of source ids. Music and effects must be on that list
  // and the conveyor must not, which checks the mute itself beside the volumes above.
  auto& kept = h.mixer().unmuted;
  EXPECT_NE(std::find(kept.begin(), kept.end(), h.get("BGMusic").audio()->sourceId()), kept.end());
  EXPECT_NE(std::find(kept.begin(), kept.end(), h.get("SoundManager/Effects").audio()->sourceId()), kept.end());
  EXPECT_EQ(std::find(kept.begin(), kept.end(), h.get("Conveyer").audio()->sourceId()), kept.end());
  double t = engine::Time::time();
  h.run(2.0f);
  EXPECT_EQ(engine::Time::time(), t) << "frozen";

  ASSERT_TRUE(h.click("PrivacyPopUp/AcceptButton"));
  EXPECT_FALSE(shown("PrivacyPopUp"));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(engine::Prefs::getInt("Consent"), 1);
  EXPECT_FALSE(h.mixer().muted);
  EXPECT_EQ(volumeOf("Conveyer"), 0.5f);
  EXPECT_EQ(volumeOf("BGMusic"), 0.35f);
  // "ExitConfirm" is active again because it watches the back key; the pop-up it opens is a child
  // that stays hidden until then.
  for (const char* b : {"PlayButton", "PrivacyButton", "WebsiteButton", "ExitButton", "ExitConfirm"})
    EXPECT_TRUE(shown(b)) << b;
}

// The pop-up comes a second into the mascot's walk-in, which takes 1.5 s from x 7.2 to
// 3.45: the walk stops where the freeze caught it (tweens run on game time) and goes on
// after "accept".
TEST_F(Consent, WhileThePopUpFreezesTheGameTheMenusTweensStopWhereTheyWere) {
  open();
  ASSERT_TRUE(h.runUntil([&] { return shown("PrivacyPopUp"); }, 1.2f));
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  engine::GameObject& mascot = h.get("Mascot");
  const float caught = mascot.position().x;
  EXPECT_GT(caught, 3.5f) << "still walking in";
  EXPECT_LT(caught, 7.1f);
  h.run(2.0f);
  EXPECT_EQ(mascot.position().x, caught) << "the menu's walk-in waits";

  ASSERT_TRUE(h.click("PrivacyPopUp/AcceptButton"));
  h.run(0.1f);
  EXPECT_LT(mascot.position().x, caught) << "walking again";
  h.run(0.5f);
  EXPECT_FLOAT_EQ(mascot.position().x, 3.45f);
}

TEST_F(Consent, ALaterLaunchShowsTheMenuAtOnceAndNeverAsksAgain) {
  returningPlayer();
  open();
  for (const char* b : kMenuButtons) EXPECT_TRUE(shown(b)) << b;
  EXPECT_FALSE(shown("ConsentPanel"));
  // Twice the delay of a first launch, so a pop-up that was merely late would be caught.
  h.run(2.0f);
  EXPECT_FALSE(shown("PrivacyPopUp"));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(h.mixer().muted);
}

TEST_F(Consent, ThePopUpOpenedAgainFreezesNothingAndAButtonHiddenBeforeStaysHidden) {
  returningPlayer();
  open();
  h.run(4.0f);
  h.get("ExitButton").setActive(false);
  auto* ui = h.script<UIEffectAndAdsScript>("UI");
  ui->PrivacyPolicyButtonPressed();  // no button of this menu asks for it: its own panel does
  EXPECT_TRUE(shown("PrivacyPopUp"));
  EXPECT_FALSE(shown("ExitConfirm"));
  for (const char* b : kMenuButtons) EXPECT_FALSE(shown(b)) << b;
  // Unlike on the first launch, time runs on and the sound stays, though the buttons are hidden in
  // the same way.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(h.mixer().muted);
  ASSERT_TRUE(h.click("PrivacyPopUp/AcceptButton"));
  EXPECT_FALSE(shown("ExitButton")) << "hidden before, so it stays hidden";
  for (const char* b : {"PlayButton", "PrivacyButton", "WebsiteButton"}) EXPECT_TRUE(shown(b)) << b;
}

// One stored state and the kind of ads it must lead to. A value of -1 means the key is not written
// at all, not that -1 is stored.
struct StoredAnswer {
  const char* name;
  int value;  // -1: never answered
  bool personalised;
};

class StoredConsent : public Consent, public ::testing::WithParamInterface<StoredAnswer> {};

TEST_P(StoredConsent, TheMainMenuStartsTheAdsOnceAnsweredAndLeavesTheStoredAnswerAsItIs) {
  const StoredAnswer& c = GetParam();
  engine::Prefs::setInt("Consent", 1);
  if (c.value >= 0) engine::Prefs::setInt("ConsentSet", c.value);
  open();
  h.run(2.0f);
  // The menu must not write a default: a key that was absent is still absent, so the question can
  // still be asked.
  EXPECT_EQ(engine::Prefs::hasKey("ConsentSet"), c.value >= 0);
  if (c.value < 0) {
    EXPECT_TRUE(h.ads().requests().empty()) << "the consent question is up: no ad is asked for";
    EXPECT_FALSE(GameManager::mobAdsInitialized);
    return;
  }
  EXPECT_EQ(engine::Prefs::getInt("ConsentSet"), c.value);
  EXPECT_TRUE(GameManager::mobAdsInitialized);
  EXPECT_EQ(h.ads().mediationConsent(), c.personalised);
  // The service starts once, though both the menu and the consent panel start it.
  ASSERT_EQ(h.ads().requests().size(), 3u) << "one banner, one interstitial, one rewarded";
  for (auto& r : h.ads().requests()) {
    SCOPED_TRACE(engine::adnet::kindName(r.kind));
    EXPECT_EQ(r.request.keywords(), std::vector<std::string>{"game"});
    // The "npa" extra is present with "1" after a no and missing after a yes. Both checks are
    // needed, since an absent extra reads as an empty text and could be confused with one set to
    // nothing.
    EXPECT_EQ(r.request.hasExtra("npa"), !c.personalised);
    EXPECT_EQ(r.request.extra("npa"), c.personalised ? "" : "1");
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, StoredConsent,
                         ::testing::Values(StoredAnswer{"NeverAsked", -1, false}, StoredAnswer{"Declined", 0, false},
                                           StoredAnswer{"Agreed", 1, true}),
                         [](const auto& c) { return std::string(c.param.name); });

// Nothing is asked of the ad network while either first-launch question is up, in
// whichever order the child answers them; the last answer starts the service once.
TEST_F(Consent, NoAdIsAskedForUntilBothFirstLaunchQuestionsAreAnswered) {
  for (bool panelFirst : {true, false}) {
    SCOPED_TRACE(panelFirst ? "consent panel first" : "privacy pop-up first");
    test::resetFlowStatics();
    for (const char* key : {"Consent", "ConsentSet"}) engine::Prefs::deleteKey(key);
    size_t before = h.ads().requests().size();
    open();
    if (panelFirst) {
      ASSERT_TRUE(agree());
    }
    h.run(1.2f);
    ASSERT_TRUE(shown("PrivacyPopUp"));
    EXPECT_EQ(h.ads().requests().size(), before) << "a question is still up";
    EXPECT_FALSE(MobAdsNetwork::bannerView && MobAdsNetwork::bannerView->visible());
    ASSERT_TRUE(h.click("PrivacyPopUp/AcceptButton"));
    if (!panelFirst) {
      h.run(1.0f);
      EXPECT_EQ(h.ads().requests().size(), before) << "the consent panel is still up";
      ASSERT_TRUE(agree());
    }
    h.run(1.0f);
    EXPECT_EQ(h.ads().requests().size(), before + 3);
    EXPECT_TRUE(GameManager::mobAdsInitialized);
  }
}

// A value the game never wrote counts as not answered: the question comes again.
TEST_F(Consent, AStoredAnswerOutOfItsRangeAsksAgain) {
  // The valid answers are 0 and 1, so 2 and -1 lie just outside the range on either side.
  for (int stored : {2, -1}) {
    SCOPED_TRACE(stored);
    test::resetFlowStatics();
    engine::Prefs::setInt("Consent", stored);
    engine::Prefs::setInt("ConsentSet", stored);
    open();
    EXPECT_TRUE(shown("ConsentPanel"));
    h.run(1.2f);
    ASSERT_TRUE(shown("PrivacyPopUp")) << "asked again";
    // The stored number is part of the text searched for, so the line logged in the first round
    // cannot satisfy the second.
    EXPECT_TRUE(h.logged("\"Consent\" holds " + std::to_string(stored)));
    ASSERT_TRUE(h.click("PrivacyPopUp/AcceptButton"));
    for (const char* b : kMenuButtons) EXPECT_TRUE(shown(b)) << b;
    EXPECT_EQ(engine::Prefs::getInt("Consent"), 1);
    engine::Time::setTimeScale(1);
  }
}

TEST_F(Consent, AnAnswerIsKeptAndANoMakesEveryLaterRequestNonPersonalised) {
  open();
  ASSERT_TRUE(h.click("ConsentPanel/NoButton"));
  EXPECT_FALSE(shown("ConsentPanel"));
  EXPECT_EQ(engine::Prefs::getInt("ConsentSet"), 0);
  h.run(1.2f);
  ASSERT_TRUE(h.click("PrivacyPopUp/AcceptButton"));
  h.run(1.0f);
  size_t first = h.ads().requests().size();
  ASSERT_GT(first, 0u);
  // Leave and come back: the answer stands and the question stays away.
  ASSERT_TRUE(h.load(kMenu)) << h.error();
  h.run(1.0f);
  EXPECT_FALSE(shown("ConsentPanel"));
  EXPECT_EQ(engine::Prefs::getInt("ConsentSet"), 0);
  for (auto& r : h.ads().requests()) EXPECT_EQ(r.request.extra("npa"), "1");

  test::resetFlowStatics();
  engine::Prefs::deleteKey("ConsentSet");
  ASSERT_TRUE(h.load(kMenu)) << h.error();
  h.step();
  ASSERT_TRUE(agree());
  EXPECT_EQ(engine::Prefs::getInt("ConsentSet"), 1);
}

// "Yes" turns personalised ads on only past the gate: a child's taps on it, then on the
// gate's keys or beside it, leave the question up and nothing stored.
TEST_F(Consent, YesAsksTheParentalGateFirst) {
  open();
  ASSERT_TRUE(h.click("ConsentPanel/YesButton"));
  ASSERT_TRUE(ParentalGate::instance && ParentalGate::instance->isOpen()) << "the same gate as the corner";
  EXPECT_FALSE(engine::Prefs::hasKey("ConsentSet"));
  h.run(1.5f);
  EXPECT_FALSE(shown("PrivacyPopUp")) << "the hello note waits for the gate, never under it";
  int wrong = (readGateQuestion(ParentalGate::instance->question->text).front() + 1) % 10;
  ASSERT_TRUE(h.click(gateKeyPath(wrong)));
  EXPECT_FALSE(ParentalGate::instance->isOpen());
  EXPECT_TRUE(shown("ConsentPanel")) << "still asking";
  EXPECT_FALSE(engine::Prefs::hasKey("ConsentSet"));
  h.step();
  ASSERT_TRUE(h.click("PrivacyPopUp/AcceptButton")) << "the note, once the gate is gone";
  ASSERT_TRUE(h.click("ConsentPanel/YesButton"));
  h.back();
  EXPECT_FALSE(ParentalGate::instance->isOpen()) << "back closes the gate, the top one";
  EXPECT_TRUE(shown("ConsentPanel"));
  EXPECT_FALSE(shown("ExitConfirm/ExitPopBg"));
  ASSERT_TRUE(agree());
  EXPECT_FALSE(shown("ConsentPanel"));
  EXPECT_EQ(engine::Prefs::getInt("ConsentSet"), 1);
}

// During the first-launch questions the back key answers the top one only: the note
// closes as its button does, the consent question stays, and the exit confirmation
// never comes over them.
TEST_F(Consent, TheBackKeyAnswersTheTopFirstLaunchQuestionOnly) {
  open();
  h.run(1.2f);
  ASSERT_TRUE(shown("PrivacyPopUp"));
  h.back();
  EXPECT_FALSE(shown("PrivacyPopUp")) << "back is the note's own button";
  EXPECT_EQ(engine::Prefs::getInt("Consent"), 1);
  for (int i = 0; i < 3; ++i) h.back();
  EXPECT_TRUE(shown("ConsentPanel")) << "the question waits for its answer";
  EXPECT_FALSE(shown("ExitConfirm/ExitPopBg"));
  EXPECT_FALSE(engine::Prefs::hasKey("ConsentSet"));
  ASSERT_TRUE(h.click("ConsentPanel/NoButton"));
  EXPECT_EQ(engine::Prefs::getInt("ConsentSet"), 0) << "no is one tap";
  h.back();
  EXPECT_TRUE(shown("ExitConfirm/ExitPopBg")) << "with no question up, back asks to leave";
}

class Offline : public Consent {
 protected:
  Offline() : Consent(online(false)) {}
};

TEST_F(Offline, WithoutInternetTheMenuStartsNoAdsAndNoAdArrives) {
  returningPlayer();
  open();
  h.run(2.0f);
  EXPECT_FALSE(GameManager::mobAdsInitialized);
  EXPECT_FALSE(GameManager::showAds);
  EXPECT_EQ(MobAdsNetwork::bannerView && MobAdsNetwork::bannerView->isLoaded(), false);
  EXPECT_TRUE(h.ads().requests().empty()) << "nothing is asked while offline";
  EXPECT_EQ(h.ads().front(), nullptr);
  // The connection returns while the menu is open, and the three requests must follow without the
  // scene being loaded again.
  h.platform().online = true;
  h.run(1.0f);
  EXPECT_EQ(h.ads().requests().size(), 3u) << "the waiting loads go once the internet is back";
}

// The browser says when the phone loses its connection: from then on the game behaves as
// one started offline, and it comes back with the connection.
TEST_F(Consent, GoingOfflineMidGameTakesTheAdsAwayUntilTheConnectionIsBack) {
  returningPlayer();
  open();
  h.run(2.0f);
  auto& banner = MobAdsNetwork::bannerView;
  ASSERT_TRUE(banner && banner->isLoaded() && banner->visible());
  ASSERT_TRUE(MobAdsNetwork::interstitial && MobAdsNetwork::interstitial->isLoaded());
  size_t asked = h.ads().requests().size();

  h.platform().online = false;
  h.step();
  EXPECT_FALSE(banner->visible()) << "no banner while offline";
  MobAdsNetwork::instance->ShowInterstitial();
  h.run(0.5f);
  EXPECT_EQ(h.ads().front(), nullptr) << "no interstitial while offline";
  MobAdsNetwork::instance->showBanner();
  MobAdsNetwork::instance->loadBanner();
  h.run(1.0f);
  EXPECT_FALSE(banner->visible()) << "a scene asking for the banner waits for the connection";
  EXPECT_EQ(h.ads().requests().size(), asked) << "nothing is asked while offline";

  h.platform().online = true;
  h.run(1.0f);
  EXPECT_EQ(h.ads().requests().size(), asked + 1) << "the held banner load goes";
  ASSERT_TRUE(MobAdsNetwork::bannerView);
  EXPECT_TRUE(MobAdsNetwork::bannerView->visible());
  MobAdsNetwork::instance->ShowInterstitial();
  h.run(0.5f);
  EXPECT_NE(h.ads().front(), nullptr);
}

// The back key in the first launch's first second: the exit confirmation answered No
// leaves the menu's buttons hidden for the privacy pop-up to come, so nothing beside that
// pop-up opens under it or leaves the scene with the game frozen and muted.
TEST_F(Consent, AnExitAnsweredNoBeforeTheFirstLaunchPopUpKeepsTheMenuButtonsHidden) {
  // The ads question answered already: while it is up, back opens nothing.
  engine::Prefs::setInt("ConsentSet", 0);
  open();
  h.run(0.3f);
  h.back();
  ASSERT_TRUE(shown("ExitConfirm/ExitPopBg"));
  ASSERT_TRUE(h.click("ExitConfirm/ExitPopBg/NoButton"));
  h.run(1.0f);
  ASSERT_TRUE(shown("PrivacyPopUp"));
  for (const char* b : kMenuButtons) EXPECT_FALSE(shown(b)) << b;
  ASSERT_TRUE(h.click("PrivacyPopUp/AcceptButton"));
  for (const char* b : kMenuButtons) EXPECT_TRUE(shown(b)) << b;
}

// Whatever replaces the menu under its first-launch pop-up, neither the freeze nor the
// mute comes along.
TEST_F(Consent, ASceneOpenedUnderTheFirstLaunchPopUpIsNeitherFrozenNorMuted) {
  open();
  h.run(1.1f);
  ASSERT_TRUE(shown("PrivacyPopUp"));
  ASSERT_TRUE(h.mixer().muted);
  ASSERT_TRUE(h.load("2. Selection Scene")) << h.error();
  h.step();
  EXPECT_FALSE(h.mixer().muted);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(Consent, TheExitConfirmationOpensOnTheBackKeyAndOnThePowerButton) {
  returningPlayer();
  open();
  h.run(4.0f);
  EXPECT_FALSE(shown("ExitConfirm/ExitPopBg"));
  EXPECT_FALSE(shown("ExitConfirm/BlackTexture"));
  h.tapAt({0, 0});
  h.step();
  EXPECT_FALSE(shown("ExitConfirm/ExitPopBg")) << "a tap elsewhere never opens it";
  ASSERT_TRUE(h.click("ExitButton"));
  h.step();
  ASSERT_TRUE(shown("ExitConfirm/ExitPopBg")) << "the power button asks";
  EXPECT_TRUE(shown("ExitConfirm/BlackTexture"));
  for (const char* b : kMenuButtons) EXPECT_FALSE(shown(b)) << b;
  ASSERT_TRUE(h.click("ExitConfirm/ExitPopBg/NoButton"));
  h.step();
  EXPECT_FALSE(shown("ExitConfirm/ExitPopBg"));

  h.get("WebsiteButton").setActive(false);
  h.back();
  ASSERT_TRUE(shown("ExitConfirm/ExitPopBg"));
  EXPECT_TRUE(shown("ExitConfirm/BlackTexture"));
  for (const char* b : kMenuButtons) EXPECT_FALSE(shown(b)) << b;
  EXPECT_TRUE(h.logged("exit pop-up"));
  h.back();
  EXPECT_FALSE(shown("ExitConfirm/ExitPopBg")) << "back again answers the question it opened: no";
  for (const char* b : kMenuButtons)
    EXPECT_EQ(shown(b), std::string(b) != "WebsiteButton") << b << ": only those it hid come back";
  EXPECT_FALSE(h.platform().quitAsked);

  h.back();
  ASSERT_TRUE(h.click("ExitConfirm/ExitPopBg/YesButton"));
  EXPECT_TRUE(h.platform().quitAsked);
  EXPECT_GE(h.mixer().countOf("common/click"), 2);
}

TEST_F(Consent, MenuPressesSoundAndSparkleAndOnlyTheUntaggedOnesCheer) {
  returningPlayer();
  open();
  h.run(4.0f);
  // A cheer may be any of these four sounds, so they are added up and the tests don't depend on
  // which one was picked.
  auto cheers = [&] {
    int n = 0;
    for (const char* c : {"common/cheer-yay", "common/cheer-welldone", "common/cheer-awesome", "common/cheer-greatjob"})
      n += h.mixer().countOf(c);
    return n;
  };
  // Click and sparkle sounds are counted together, so one press must add exactly one whichever of
  // the two is played.
  int presses = h.mixer().countOf("common/click") + h.mixer().countOf("common/sparkle");
  ASSERT_TRUE(h.click("WebsiteButton"));  // tagged "Ignore"
  EXPECT_EQ(h.mixer().countOf("common/click") + h.mixer().countOf("common/sparkle"), presses + 1);
  EXPECT_TRUE(h.get("PressSparkle").particles()->isPlaying());
  EXPECT_NEAR(h.get("PressSparkle").position().x, h.get("WebsiteButton").position().x, 1e-4);
  // Twice the half second a cheer takes to come, so zero afterwards means there was none and not
  // that it was late.
  h.run(1.0f);
  EXPECT_EQ(cheers(), 0);
  // The website button has opened the parental gate, which is closed again before the play button
  // is pressed.
  ASSERT_TRUE(h.click("ParentalGate/Veil/Panel/CloseButton")) << "the website waits behind the gate";

  ASSERT_TRUE(h.click("PlayButton"));  // a "Main Menu Button": the whole menu freezes
  for (const char* b : kMenuButtons) EXPECT_FALSE(h.get(b).button()->interactable) << b;
  // The runs lie on either side of the 0.5 s delay: no cheer at 0.4 s, exactly one at 0.6 s.
  h.run(0.4f);
  EXPECT_EQ(cheers(), 0);
  h.run(0.2f);
  EXPECT_EQ(cheers(), 1) << "half a second after the press";
}

}  // namespace

// The frozen pop-up is a still picture: the window draws it once and sleeps; the menu of a
// returning player moves and is drawn every frame.
TEST_F(Consent, TheFrozenPopUpIsDrawnOnceAndTheLiveMenuEveryFrame) {
  open();
  // The pop-up comes after 1 s, which leaves about 2 s of standing still before the drawing is
  // checked.
  h.run(3.0f);
  ASSERT_TRUE(shown("PrivacyPopUp"));
  EXPECT_FALSE(h.engine().drewLastFrame());
  // A large value lets the window sleep, while the 0.0 expected after the pop-up is accepted means
  // the next frame is due at once.
  EXPECT_GT(h.engine().nextDue(), 1.0) << "nothing is due while the game is frozen";
  ASSERT_TRUE(h.click("PrivacyPopUp/AcceptButton"));
  h.run(1.0f);
  EXPECT_TRUE(h.engine().drewLastFrame());
  EXPECT_EQ(h.engine().nextDue(), 0.0);
}
