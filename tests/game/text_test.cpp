// The grown-ups' text in the game's languages: every line has its words in each, the
// language comes from the desktop or the corner and is remembered, and a line a language
// lacks is shown in English, said once, never as an empty box.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/prefs.h"
#include "engine/core/text_catalogue.h"
#include "engine/scene/ui_text.h"
#include "game/parents/settings.h"
#include "game/rooms.h"
#include "tests/game/flow_statics.h"
#include "tests/game/gate_hands.h"
#include "tests/harness/harness.h"

namespace {
using engine::TextCatalogue;

// A line that needs no words: a number, a count.
bool wordless(const std::string& s) {
  // The cast matters because isalpha is undefined for a negative char, which a byte of an accented
  // letter can be. An empty string counts as wordless too.
  return std::none_of(s.begin(), s.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// Two checks in turn: first the catalogues against each other, then the scene files against the
// English one, whose keys are the English lines as the scenes write them.
TEST(Text, EveryLineOfEverySceneHasItsWordsInEveryLanguage) {
  test::Harness h;  // the game's catalogue
  const auto& source = TextCatalogue::lines("en");
  for (const std::string& code : Settings::languages()) {
    const auto& lines = TextCatalogue::lines(code);
    // The two loops look both ways, so a language passes only with exactly the English keys: the
    // first finds a line not translated, the second a leftover or misspelt key.
    for (const auto& [key, english] : source)
      EXPECT_TRUE(lines.count(key)) << "no " << TextCatalogue::nameOf(code) << " for \"" << key << "\"";
    for (const auto& [key, line] : lines) EXPECT_TRUE(source.count(key)) << code << ": \"" << key << "\" is no key";
  }
  // Every line the scene files write (a script may fill in more, as the gate's question).
  namespace fs = std::filesystem;
  for (const auto& entry : fs::recursive_directory_iterator(SPUD_DATA_DIR)) {
    const std::string path = entry.path().string();
    // The ads test panel is the developer's, in the developer's words.
    if (entry.path().extension() != ".json" || path.find("/text/") != std::string::npos ||
        path.find("ads_test") != std::string::npos)
      continue;
    std::ifstream in(path);
    // With exceptions off, a file that does not parse gives a discarded value, which is neither
    // object nor array, so visit finds nothing in it.
    auto json = nlohmann::json::parse(in, nullptr, false);
    // A std::function rather than auto, since the lambda has to call itself by name. Each
    // contains() comes before its [] because [] on a const object must not be given a missing key.
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& j) {
      if (j.is_object() && j.contains("uiText") && j["uiText"].contains("text")) {
        const std::string line = j["uiText"]["text"].get<std::string>();
        if (!line.empty() && !wordless(line)) {
          EXPECT_TRUE(source.count(line)) << path << ": \"" << line << "\" is not in game/text";
        }
      }
      // Goes on below an object that had a text of its own, so nested children are checked as
      // well.
      if (j.is_structured())
        for (const auto& child : j) visit(child);
    };
    visit(json);
  }
}

TEST(Text, TheDesktopsLanguageIsShownUntilTheCornerChoosesAnother) {
  struct Case {
    std::vector<std::string> preferred;
    const char* shown;
  };
  // In order: region and encoding are dropped, an entry without a catalogue gives way to the next,
  // and case does not count. The empty list comes right after "es", so English there has to be
  // chosen afresh, not left over.
  const Case cases[] = {
      {{"de_AT.UTF-8"}, "de"}, {{"C", "fr-CA"}, "fr"}, {{"pt_BR", "es"}, "es"}, {{"ES"}, "es"}, {{}, "en"},
      {{"C"}, "en"},
  };
  test::Harness h;
  for (const Case& c : cases) {
    Settings::chooseLanguage(c.preferred);
    EXPECT_EQ(TextCatalogue::language(), c.shown) << (c.preferred.empty() ? "" : c.preferred.front());
  }
  // French comes before Spanish in the round, so one step from "fr" gives "es" and stores it as
  // the grown-up's choice.
  Settings::chooseLanguage({"fr_FR"});
  Settings::nextLanguage();
  EXPECT_EQ(TextCatalogue::language(), "es");
  Settings::chooseLanguage({"de"});
  EXPECT_EQ(TextCatalogue::language(), "es") << "the grown-up's choice outlasts the desktop's";
  // The stored value is a place in the list of four languages, 0 to 3, so 9 names none.
  engine::Prefs::setInt("Language", 9);
  Settings::chooseLanguage({"de"});
  EXPECT_EQ(TextCatalogue::language(), "de") << "a damaged choice: the desktop's again";
}

TEST(Text, TheCornersLanguageButtonGoesRoundTheLanguagesAndIsRemembered) {
  test::resetFlowStatics();
  test::Harness h;
  ASSERT_TRUE(test::openCornerPastTheGate(h)) << h.error();
  const std::string button = "ParentsCorner/Veil/Panel/LanguageButton";
  // The pointer is held over all the clicks, which works because the scene is not loaded again in
  // between.
  const engine::UIText* label = h.get(button + "/Label").uiText();
  EXPECT_EQ(label->text, "Language: English");
  const char* const expected[] = {"Sprache: Deutsch", "Langue : Français", "Idioma: Español", "Language: English"};
  for (const char* shown : expected) {
    ASSERT_TRUE(h.click(button));
    h.step();
    EXPECT_EQ(label->text, shown);
  }
  // The four clicks above came back to English, so this fifth one lands on German, place 1. The
  // default of -1 would show a key that was never stored.
  ASSERT_TRUE(h.click(button));
  h.step();
  EXPECT_EQ(engine::Prefs::getInt("Language", -1), 1) << "kept for the next launch";
  EXPECT_EQ(TextCatalogue::lookup("Music"), "Musik") << "every line at once";
  test::resetFlowStatics();
}

TEST(Text, ALineALanguageLacksIsShownInEnglishAndSaidOnce) {
  test::Harness h;  // its log
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("spud-text-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "en.json") << R"({"name": "English", "texts": {"Hi": "Hi", "Bye": "Bye", "Yes": "Yes"}})";
  std::ofstream(dir / "de.json") << R"({"name": "Deutsch", "texts": {"Hi": "Hallo", "Yes": ""}})";
  std::string error;
  ASSERT_TRUE(TextCatalogue::load(dir.string(), {"en", "de"}, error)) << error;
  TextCatalogue::setLanguage("de");
  EXPECT_EQ(TextCatalogue::lookup("Hi"), "Hallo");
  EXPECT_EQ(TextCatalogue::lookup("Bye"), "Bye");
  // Asked a second time on purpose: the count of 1 below then proves that the log line is not
  // repeated.
  EXPECT_EQ(TextCatalogue::lookup("Bye"), "Bye");
  EXPECT_EQ(TextCatalogue::lookup("Yes"), "Yes") << "an empty line is no line";
  EXPECT_EQ(TextCatalogue::lookup("42"), "42") << "no key: as it is";
  EXPECT_EQ(std::count_if(h.log().begin(), h.log().end(),
                          [](const std::string& l) { return l.find("no Deutsch for \"Bye\"") != std::string::npos; }),
            1);
  EXPECT_FALSE(h.logged("\"42\""));
  // Here "texts" is a list instead of an object, so loading must fail and the error must name the
  // file.
  std::ofstream(dir / "de.json") << R"({"name": "Deutsch", "texts": ["Hallo"]})";
  EXPECT_FALSE(TextCatalogue::load(dir.string(), {"en", "de"}, error));
  EXPECT_NE(error.find("de.json"), std::string::npos) << error;
  fs::remove_all(dir);
  // The catalogue is shared by the whole process, so the game's own lines are put back for the
  // tests that run after this one.
  ASSERT_TRUE(catalogueRooms(SPUD_DATA_DIR, error)) << error;
}

}  // namespace
