// The parental gate and the grown-ups' corner as a family meets them: every way out of
// the game waits behind the gate, the switches silence exactly their bus and are kept,
// the ads answer reaches the next request, and Start again asks twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "engine/core/prefs.h"
#include "engine/core/text_catalogue.h"
#include "game/ads/mob_ads_network.h"
#include "game/ads/rate_us_script.h"
#include "game/flow/easy_carry.h"
#include "game/menus/main_menu.h"
#include "game/parents/parents_corner.h"
#include "game/parents/settings.h"
#include "game/stations/frying/fry_chips_and_add_flavour.h"
#include "tests/game/flow_statics.h"
#include "tests/game/gate_hands.h"
#include "tests/harness/harness.h"

namespace {
constexpr const char* kMenu = "1. MainMenu Scene";
constexpr const char* kFrying = "9. Frying Scene";
constexpr const char* kCorner = "ParentsCorner/Veil/Panel/";

class Parents : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  // The time scale is global and outlives the harness, so it is put back to 1 for whichever test
  // runs next.
  void TearDown() override {
    reset();
    engine::Time::setTimeScale(1);
  }
  static void reset() { test::resetFlowStatics(); }
  // A returning family: the hello note read, the menu ready to use.
  void openMenu(test::Harness& at) {
    // The answers are stored before the menu loads, so it starts as for a family that has read the
    // note and has not agreed to the ads question. The 4 s let the menu's opening finish before
    // anything is clicked.
    engine::Prefs::setInt("Consent", 1);
    engine::Prefs::setInt("ConsentSet", 0);
    ASSERT_TRUE(at.load(kMenu)) << at.error();
    at.run(4.0f);
  }
  // Expects the menu to be open and no pop-up over it. The veil is checked between the click and
  // the answer, which proves that the button alone does not let a child in.
  void openCorner(test::Harness& at) {
    ASSERT_TRUE(at.click("GrownUpsButton"));
    EXPECT_FALSE(at.get("ParentsCorner/Veil").activeOwn()) << "not before the gate";
    ASSERT_TRUE(test::answerGate(at));
    ASSERT_TRUE(at.get("ParentsCorner/Veil").activeInTree());
  }
  // The row name is put into the path, so Music clicks ParentsCorner/Veil/Panel/MusicRow/Switch.
  // Returns whether the click went through, for the caller to assert.
  bool flip(test::Harness& at, const std::string& row) { return at.click(kCorner + row + "Row/Switch"); }
};

// A run at the menu for the tests of one run; the others make their own, one world at a time.
class ParentsAtTheMenu : public Parents {
 protected:
  // Built anew for each test of this fixture. A test that makes its own harness belongs on the
  // base fixture, or two worlds would be alive at once.
  test::Harness h;
};

// Each way out, reached as a child would, then a wrong key, the close button, a tap beside
// the panel, and a grown-up's answer: only the answer opens the address.
struct LinkPath {
  const char* name;
  const char* scene;
  // An empty string is not a click: it answers the gate standing in front of the corner.
  std::vector<std::string> clicks;  // the last one asks the gate
  std::string url;
};

TEST_F(Parents, EveryWayOutWaitsBehindTheGateAndOnlyAGrownUpsAnswerOpensIt) {
  const std::vector<LinkPath> paths{
      {"website on the menu", kMenu, {"WebsiteButton"}, "https://example.com/spudworks"},
      {"website in the corner",
       kMenu,
       {"GrownUpsButton", "", std::string(kCorner) + "WebsiteButton"},
       "https://example.com/spudworks"},
      {"privacy page in the corner",
       kMenu,
       {"GrownUpsButton", "", std::string(kCorner) + "PrivacyPageButton"},
       "https://example.com/spudworks/privacy"},
      {"rate in the store", kFrying, {"RateUs/PopUp/RateButton"}, "market://details?id=com.example.spudworks"},
  };
  for (const LinkPath& p : paths) {
    SCOPED_TRACE(p.name);
    reset();
    test::Harness at;
    engine::Prefs::setInt("Consent", 1);
    ASSERT_TRUE(at.load(p.scene)) << at.error();
    at.run(4.0f);
    // Starts from the scene with no pop-up open and ends with the gate asking. A failed assert
    // leaves this lambda only, so the failure is recorded and the loop carries on.
    auto reach = [&] {
      for (const std::string& c : p.clicks) {
        if (c.empty()) ASSERT_TRUE(test::answerGate(at)) << "into the corner";
        else ASSERT_TRUE(at.click(c)) << c;
      }
      ASSERT_TRUE(ParentalGate::instance->isOpen());
    };
    auto wrongKey = [&] {
      // Takes the first digit asked for and presses the next one up, with 9 going round to 0, so
      // the key is wrong whatever the question. A single wrong first key must close the gate.
      int right = readGateQuestion(ParentalGate::instance->question->text).front();
      ASSERT_TRUE(at.click(gateKeyPath((right + 1) % 10)));
    };
    auto closeIt = [&] { ASSERT_TRUE(at.click("ParentalGate/Veil/Panel/CloseButton")); };
    auto beside = [&] { at.tapAt({-5.0f, -3.3f}); };
    // Each refusal starts from the beginning again, so it is tested alone and not on a gate that
    // an earlier one has already closed.
    for (const auto& fail : std::vector<std::function<void()>>{wrongKey, closeIt, beside}) {
      reach();
      fail();
      EXPECT_FALSE(ParentalGate::instance->isOpen());
      EXPECT_TRUE(at.platform().opened.empty());
      // The corner is still open behind the gate on two of the paths and must be closed, or the
      // next round could not begin at its button. The find comes first because a scene may have no
      // corner at all.
      if (at.find("ParentsCorner/Veil") && at.get("ParentsCorner/Veil").activeOwn()) {
        EXPECT_TRUE(at.click(std::string(kCorner) + "CloseButton"));
      }
    }
    // Checked after the three refusals and before the right answer: giving up at the gate must not
    // count as having rated.
    EXPECT_EQ(engine::Prefs::getInt("IsWeRated"), 0);
    reach();
    ASSERT_TRUE(test::answerGate(at));
    // On the corner paths the gate has now been answered correctly several times, yet one address
    // is open, so getting into the corner opens none by itself.
    ASSERT_EQ(at.platform().opened.size(), 1u);
    EXPECT_EQ(at.platform().opened.back(), p.url);
  }
}

// Back closes the top-most grown-ups' pop-up and does nothing else that press: no exit
// question, no way home from a station, no link. Only with none open does it ask to quit.
struct BackCase {
  const char* name;
  const char* scene;
  std::vector<std::string> clicks;  // "" answers the gate
  // Those in shut must be open before back is pressed and closed after it; those in stillOpen lie
  // underneath and must survive the press.
  std::vector<std::string> shut, stillOpen;
};

TEST_F(Parents, BackClosesTheTopMostGrownUpsPopUpAndOpensNothingElse) {
  const std::string gate = "ParentalGate/Veil", corner = "ParentsCorner/Veil", confirm = "ParentsCorner/Veil/Confirm";
  const std::string intoCorner = std::string(kCorner) + "WebsiteButton",
                    startAgain = std::string(kCorner) + "StartAgainButton", kept = std::string(kCorner) + "KeptButton";
  const std::vector<BackCase> cases{
      {"the gate", kMenu, {"WebsiteButton"}, {gate}, {}},
      {"the corner's gate", kMenu, {"GrownUpsButton"}, {gate}, {}},
      {"the corner", kMenu, {"GrownUpsButton", ""}, {corner}, {}},
      {"the gate over the corner", kMenu, {"GrownUpsButton", "", intoCorner}, {gate}, {corner}},
      {"the Start again question", kMenu, {"GrownUpsButton", "", startAgain}, {confirm}, {corner}},
      {"what the game keeps", kMenu, {"GrownUpsButton", "", kept}, {"ParentsCorner/Veil/Kept"}, {corner}},
      {"the rate gate in a station", kFrying, {"RateUs/PopUp/RateButton"}, {gate}, {"RateUs/PopUp"}},
  };
  for (const BackCase& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    test::Harness at;
    engine::Prefs::setInt("Consent", 1);
    engine::Prefs::setInt("ConsentSet", 0);
    engine::Prefs::setInt("level1Completed", 1);
    ASSERT_TRUE(at.load(c.scene)) << at.error();
    at.run(4.0f);
    for (const std::string& k : c.clicks) {
      if (k.empty()) ASSERT_TRUE(test::answerGate(at)) << "into the corner";
      else ASSERT_TRUE(at.click(k)) << k;
    }
    for (const std::string& p : c.shut) ASSERT_TRUE(at.get(p).activeInTree()) << p;
    at.back();
    at.run(1.0f);
    for (const std::string& p : c.stillOpen) EXPECT_TRUE(at.get(p).activeInTree()) << p;
    for (const std::string& p : c.shut) EXPECT_FALSE(at.get(p).activeInTree()) << p;
    if (at.find(corner) && std::find(c.stillOpen.begin(), c.stillOpen.end(), corner) == c.stillOpen.end()) {
      EXPECT_FALSE(at.get(corner).activeInTree());
    }
    EXPECT_EQ(at.world().sceneName(), c.scene) << "not home";
    if (at.find("ExitConfirm/ExitPopBg")) {
      EXPECT_FALSE(at.get("ExitConfirm/ExitPopBg").activeInTree());
    }
    EXPECT_TRUE(at.platform().opened.empty());
    EXPECT_EQ(engine::Prefs::getInt("level1Completed"), 1) << "the Start again question keeps progress";
  }
  // With nothing of the grown-ups' open, back asks to quit as ever.
  reset();
  test::Harness at;
  openMenu(at);
  ASSERT_TRUE(at.click("GrownUpsButton"));
  at.back();
  at.back();
  EXPECT_TRUE(at.get("ExitConfirm/ExitPopBg").activeInTree());
}

// A grown-up of each language reads the numbers as words of that language, written here
// apart from the game's catalogue, and is let through.
TEST_F(ParentsAtTheMenu, AGrownUpReadingTheWordsOfEachLanguagePasses) {
  const std::map<std::string, std::vector<std::string>> numbers{
      {"en", {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"}},
      {"de", {"null", "eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun"}},
      {"fr", {"zéro", "un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf"}},
      {"es", {"cero", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"}},
  };
  ASSERT_EQ(numbers.size(), Settings::languages().size());
  openMenu(h);
  for (const auto& [code, words] : numbers) {
    engine::TextCatalogue::setLanguage(code);
    for (int t = 0; t < 20; ++t) {
      ASSERT_TRUE(h.click("WebsiteButton"));
      std::string q = ParentalGate::instance->question->text;
      for (char& c : q)
        if (c == ',') c = ' ';
      std::istringstream in(q);
      std::vector<int> read;
      for (std::string w; in >> w;)
        if (auto at = std::find(words.begin(), words.end(), w); at != words.end())
          read.push_back(int(at - words.begin()));
      ASSERT_EQ(read.size(), 4u) << code << ": \"" << q << "\"";
      for (int d : read) ASSERT_TRUE(h.click(gateKeyPath(d)));
      EXPECT_EQ(h.platform().opened.size(), 1u) << code << ": \"" << q << "\" let the grown-up through";
      h.platform().opened.clear();
    }
  }
  engine::TextCatalogue::setLanguage("en");
}

TEST_F(ParentsAtTheMenu, TheGateAsksNewWordsEachTimeAndRandomTappingAlmostNeverPasses) {
  openMenu(h);
  std::set<std::string> asked;
  std::mt19937 rng(7);
  int passes = 0, tries = 4000;
  for (int t = 0; t < tries; ++t) {
    // In each language in turn.
    engine::TextCatalogue::setLanguage(Settings::languages()[size_t(t) % Settings::languages().size()]);
    ASSERT_TRUE(h.click("WebsiteButton"));
    const std::string& q = ParentalGate::instance->question->text;
    ASSERT_EQ(readGateQuestion(q).size(), 4u) << q;
    asked.insert(q);
    while (ParentalGate::instance->isOpen()) {
      ASSERT_TRUE(h.click(gateKeyPath(int(rng() % 10))));
    }
    passes += !h.platform().opened.empty();
    h.platform().opened.clear();
  }
  EXPECT_GT(asked.size(), size_t(tries * 9 / 10)) << "new numbers each time";
  engine::TextCatalogue::setLanguage("en");
  // Four digits of ten keys: one in 10,000 a try, so 0.4 passes expected here.
  EXPECT_LT(passes * 1000, tries) << "below one in 1,000";
}

// The recording mixer hears every clip with its bus and whether that bus was on.
struct SwitchCase {
  bool music, effects;
};

TEST_F(Parents, EachSwitchSilencesExactlyItsBusInEveryScene) {
  for (SwitchCase c :
       {SwitchCase{true, true}, SwitchCase{false, true}, SwitchCase{true, false}, SwitchCase{false, false}}) {
    SCOPED_TRACE(std::string("music ") + (c.music ? "on" : "off") + ", effects " + (c.effects ? "on" : "off"));
    reset();
    test::Harness at;
    // Set before the menu loads, so that the music loop already starts under the chosen setting.
    Settings::set(Setting::Music, c.music);
    Settings::set(Setting::Effects, c.effects);
    openMenu(at);
    ASSERT_TRUE(at.click("PrivacyButton"));  // a press: click, sparkle and no cheer
    at.run(0.2f);
    ASSERT_TRUE(at.load(kFrying)) << at.error();  // the music plays on; the fryer's sounds are effects
    at.run(3.0f);
    int music = 0, effects = 0;
    // Clips on a silenced bus are recorded too, marked as not audible, so the counts below hold
    // for all four combinations.
    for (const auto& heard : at.mixer().heard) {
      bool isMusic = heard.clip == "common/music-loop";
      EXPECT_EQ(heard.bus == engine::Bus::Music, isMusic) << heard.clip;
      EXPECT_EQ(heard.audible, isMusic ? c.music : c.effects) << heard.clip;
      ++(isMusic ? music : effects);
    }
    // One start across both scenes: loading the station must not begin the loop a second time.
    EXPECT_EQ(music, 1);
    EXPECT_GE(effects, 3);
    EXPECT_EQ(at.mixer().busOn(engine::Bus::Music), c.music);
    EXPECT_EQ(at.mixer().busOn(engine::Bus::Effects), c.effects);
  }
}

TEST_F(Parents, TheCornerSwitchesActAtOnceAndAreKeptForTheNextRun) {
  std::string prefs = ::testing::TempDir() + "parents-kept-prefs.json";
  // A file left by an earlier run would bring its own switch settings into the first launch.
  std::remove(prefs.c_str());
  {
    // The block ends the first harness before the second is made, as closing and reopening the
    // game would.
    test::Harness::Options o;
    o.prefsPath = prefs;
    test::Harness first(o);
    openMenu(first);
    openCorner(first);
    EXPECT_FALSE(first.get(std::string(kCorner) + "FullScreenRow").activeOwn()) << "no screen to fill headless";
    ASSERT_TRUE(flip(first, "Music"));
    EXPECT_FALSE(first.mixer().busOn(engine::Bus::Music)) << "at once, the loop playing now included";
    EXPECT_TRUE(first.mixer().busOn(engine::Bus::Effects));
    EXPECT_EQ(first.get(std::string(kCorner) + "MusicRow/Switch").uiImage()->art, "parents/switch-off");
    // Off and on again, so the next run can show that the Effects switch was kept at its last
    // position.
    ASSERT_TRUE(flip(first, "Effects"));
    ASSERT_TRUE(flip(first, "Effects"));
    EXPECT_TRUE(first.mixer().busOn(engine::Bus::Effects));
    EXPECT_FALSE(EasyCarry::on()) << "off until a grown-up turns it on";
    ASSERT_TRUE(flip(first, "EasyCarry"));
    EXPECT_TRUE(EasyCarry::on());
  }
  reset();
  test::Harness::Options o;
  o.prefsPath = prefs;
  test::Harness next(o);
  // Loaded directly and not through openMenu, which would write the consent answers itself; this
  // run has to live on what the file holds.
  ASSERT_TRUE(next.load(kMenu)) << next.error();
  next.step();
  // Checked after a single step, so the kept setting applies from the start and not from the first
  // visit to the corner.
  EXPECT_FALSE(next.mixer().busOn(engine::Bus::Music));
  EXPECT_TRUE(next.mixer().busOn(engine::Bus::Effects));
  EXPECT_EQ(engine::Prefs::getInt("MusicOn"), 0);
  next.run(4.0f);
  openCorner(next);
  EXPECT_EQ(next.get(std::string(kCorner) + "MusicRow/Switch").uiImage()->art, "parents/switch-off");
  EXPECT_TRUE(EasyCarry::on());
  EXPECT_EQ(next.get(std::string(kCorner) + "EasyCarryRow/Switch").uiImage()->art, "parents/switch-on");
  std::remove(prefs.c_str());
}

// Sound effects off, the music left on: the next start is as quiet, its presses included.
TEST_F(Parents, SoundEffectsTurnedOffInTheCornerStayOffAtTheNextStart) {
  std::string prefs = ::testing::TempDir() + "parents-effects-prefs.json";
  std::remove(prefs.c_str());
  test::Harness::Options o;
  o.prefsPath = prefs;
  {
    test::Harness first(o);
    openMenu(first);
    openCorner(first);
    ASSERT_TRUE(flip(first, "Effects"));
    EXPECT_FALSE(first.mixer().busOn(engine::Bus::Effects));
  }
  reset();
  test::Harness next(o);
  ASSERT_TRUE(next.load(kMenu)) << next.error();
  next.step();
  EXPECT_FALSE(next.mixer().busOn(engine::Bus::Effects));
  EXPECT_TRUE(next.mixer().busOn(engine::Bus::Music));
  EXPECT_EQ(engine::Prefs::getInt("EffectsOn"), 0);
  next.run(4.0f);
  size_t before = next.mixer().heard.size();
  ASSERT_TRUE(next.click("PrivacyButton"));
  ASSERT_TRUE(next.click("PrivacyPolicy/CloseButton"));
  next.run(0.2f);
  ASSERT_GT(next.mixer().heard.size(), before) << "the presses play their clicks";
  for (size_t i = before; i < next.mixer().heard.size(); ++i)
    EXPECT_FALSE(next.mixer().heard[i].audible) << next.mixer().heard[i].clip;
  openCorner(next);
  EXPECT_EQ(next.get(std::string(kCorner) + "EffectsRow/Switch").uiImage()->art, "parents/switch-off");
  EXPECT_EQ(next.get(std::string(kCorner) + "MusicRow/Switch").uiImage()->art, "parents/switch-on");
  std::remove(prefs.c_str());
}

TEST_F(ParentsAtTheMenu, ChangingTheAdsAnswerChangesTheNextRequest) {
  openMenu(h);
  ASSERT_TRUE(MobAdsNetwork::instance);
  // Asks for a new ad each time and reads the newest request, because the answer travels with the
  // request and an earlier one would still show the old value.
  auto lastNpa = [&] {
    MobAdsNetwork::instance->LoadInterstitial(0);
    return h.ads().requests().back().request.extra("npa");
  };
  // With ads consent at 0 the request carries npa as 1; once it is given, the extra reads as
  // empty.
  EXPECT_EQ(lastNpa(), "1");
  openCorner(h);
  EXPECT_EQ(h.get(std::string(kCorner) + "AdsRow/Switch").uiImage()->art, "parents/switch-off");
  ASSERT_TRUE(flip(h, "Ads"));
  EXPECT_EQ(engine::Prefs::getInt("ConsentSet"), 1) << "the first launch's answer, changed";
  EXPECT_TRUE(h.ads().mediationConsent());
  EXPECT_EQ(lastNpa(), "");
  // Turned back again, which shows that the answer can be withdrawn as well as given.
  ASSERT_TRUE(flip(h, "Ads"));
  EXPECT_EQ(lastNpa(), "1");
  EXPECT_FALSE(h.ads().mediationConsent());
}

// The stored keys as a family's file holds them: Start again forgets the progress (the farm
// done, the factory's door and stage, the styles a video won, the shelf, where the factory
// was left) and keeps the answers, the switches, the play-time limit and the language.
// (The limit is off here, so the play clock leaves its day and seconds as written.)
TEST_F(ParentsAtTheMenu, StartAgainAsksTwiceThenForgetsProgressButKeepsAnswerAndSwitches) {
  const std::map<std::string, int> progress{
      {"level1Completed", 1}, {"DoorUnlocked", 1}, {"FactoryStage", 1}, {"TortillaChips", 1}, {"RoundChips", 1},
      {"Shelf", 5},           {"ShelfGold", 1},    {"FactoryAt", 6},    {"FactoryStyle", 1},  {"FactoryFlavour", 2}};
  const std::map<std::string, int> kept{{"Consent", 1},      {"ConsentSet", 0},  {"MusicOn", 0},   {"EffectsOn", 0},
                                        {"EasyCarry", 1},    {"FullScreen", 0},  {"IsWeRated", 1}, {"PlayLimit", 0},
                                        {"PlaySeconds", 60}, {"PlayDay", 12345}, {"PlayBreak", 0}, {"Language", 0}};
  openMenu(h);
  for (const auto& [k, v] : progress) engine::Prefs::setInt(k, v);
  for (const auto& [k, v] : kept) engine::Prefs::setInt(k, v);
  openCorner(h);
  ASSERT_TRUE(h.click(std::string(kCorner) + "StartAgainButton"));
  ASSERT_TRUE(h.get("ParentsCorner/Veil/Confirm").activeInTree());
  ASSERT_TRUE(h.click("ParentsCorner/Veil/Confirm/Panel/NoButton"));
  EXPECT_FALSE(h.get("ParentsCorner/Veil/Confirm").activeOwn());
  for (const auto& [k, v] : progress) EXPECT_EQ(engine::Prefs::getInt(k), v) << k << " kept after a no";
  ASSERT_TRUE(h.click(std::string(kCorner) + "StartAgainButton"));
  ASSERT_TRUE(h.click("ParentsCorner/Veil/Confirm/Panel/YesButton"));
  for (const auto& [k, v] : progress) EXPECT_FALSE(engine::Prefs::hasKey(k)) << k;
  for (const auto& [k, v] : kept) {
    EXPECT_TRUE(engine::Prefs::hasKey(k)) << k;
    EXPECT_EQ(engine::Prefs::getInt(k), v) << k;
  }
  EXPECT_FALSE(Settings::on(Setting::Music));
  ASSERT_TRUE(h.click(std::string(kCorner) + "CloseButton"));
  EXPECT_FALSE(h.get("ParentsCorner/Veil").activeOwn());

  // The selections show everything locked again.
  ASSERT_TRUE(h.load("2. Selection Scene")) << h.error();
  h.run(1.0f);
  EXPECT_TRUE(h.get("FactoryStage/VideoBadge").activeInTree());
  ASSERT_TRUE(h.load("7. PotatoSelection")) << h.error();
  h.run(1.0f);
  for (const char* style : {"TortillaChips", "RoundChips"})
    EXPECT_TRUE(h.get(std::string(style) + "/VideoBadge").activeInTree()) << style;
}

}  // namespace
