// Shipped scenes with one content fault each, as an editor slip would make them: every
// one is refused at load with one line naming the file, the object and the field, where
// it would otherwise run into a short list or a null reference during play.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/scene/scene_catalogue.h"
#include "engine/scene/scene_loader.h"
#include "tests/harness/harness.h"

namespace {
using nlohmann::json;

// One fault per entry. The first member also becomes the test's name, so it must be unique and
// hold only letters, digits or underscores. The last is a piece of the expected message, not the
// whole of it.
struct Broken {
  const char* what;
  const char* scene;
  const char* className;  // the script on "Main Camera" whose fields are broken
  std::function<void(json& fields)> breakIt;
  const char* field;
  const char* says;
};

// Returns a reference into the document, so an edit through it changes what is dumped and loaded
// later. The first script of that class wins. Throwing when none is found makes a renamed script
// or camera fail the test instead of leaving the scene unbroken.
json& scriptFields(json& doc, const std::string& className) {
  for (json& o : doc["objects"])
    if (o["name"] == "Main Camera")
      for (json& s : o["scripts"])
        if (s["class"] == className) return s["fields"];
  throw std::runtime_error("no " + className + " on Main Camera");
}

// Keeps the first n entries. The list must hold at least n, since the iterator would otherwise run
// past its end.
void cutTo(json& list, size_t n) { list.erase(list.begin() + std::ptrdiff_t(n), list.end()); }

class BrokenShippedScene : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenShippedScene, IsRefusedAtLoadNamingFileObjectAndField) {
  const Broken& c = GetParam();
  test::Harness h;  // the game's folder, scripts and components
  auto file = engine::SceneCatalogue::fileOf(c.scene);
  ASSERT_TRUE(file) << c.scene;
  std::ifstream in(*file);
  json doc = json::parse(in);
  // The unbroken document goes through the same dump and load first, so the refusal below can only
  // come from the one edit.
  ASSERT_TRUE(engine::SceneLoader::loadText(doc.dump(), *file).ok) << "the shipped scene itself loads";
  c.breakIt(scriptFields(doc, c.className));

  auto r = engine::SceneLoader::loadText(doc.dump(), *file);
  ASSERT_FALSE(r.ok);
  // The error must stay on a single line, so a second line of detail fails the test even when the
  // right names are in it.
  EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
  // Each piece is searched for on its own, so wording and order between them may change. For
  // "FryingSpoonNull" they are the file with object "Main Camera", field "spoon", and "null".
  for (const std::string& part :
       {*file + ": object \"Main Camera\"", "field \"" + std::string(c.field) + "\"", std::string(c.says)})
    EXPECT_NE(r.error.find(part), std::string::npos) << "no \"" << part << "\" in: " << r.error;
}

// The faults cover lists that are too short, too long or empty, a key left out, and a null as the
// whole value or as one entry. The extra valve is a copy of entry 0, so its reference is good and
// only the count is wrong, 4 instead of 3. Erasing "spoon" and setting it to null are separate
// cases because each has its own message.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenShippedScene,
    ::testing::Values(Broken{"FryingCookedChipsCutToTwo", "9. Frying Scene", "FryChipsAndAddFlavour",
                             [](json& f) { cutTo(f["cookedChips"], 2); }, "cookedChips",
                             "needs 12 entries, the file has 2"},
                      Broken{"FryingSpoonLeftOut", "9. Frying Scene", "FryChipsAndAddFlavour",
                             [](json& f) { f.erase("spoon"); }, "spoon", "needs it bound"},
                      Broken{"FryingSpoonNull", "9. Frying Scene", "FryChipsAndAddFlavour",
                             [](json& f) { f["spoon"] = nullptr; }, "spoon", "null"},
                      Broken{"FryingAFlavourNull", "9. Frying Scene", "FryChipsAndAddFlavour",
                             [](json& f) { f["flavourButtons"][1] = nullptr; }, "flavourButtons", "entry 1 is null"},
                      Broken{"WashingOneValveMore", "4. Washing Potatoes(Factory)", "CleaningScript",
                             [](json& f) { f["valve"].push_back(f["valve"][0]); }, "valve",
                             "needs 3 entries, the file has 4"},
                      Broken{"FarmTrenchesCut", "3. FarmingPotatoes", "PlantingPotato",
                             [](json& f) { cutTo(f["trench"], 5); }, "trench", "needs 6 entries"},
                      Broken{"ClawLinesEmpty", "5. MiniGame", "MiniGameScript",
                             [](json& f) { f["lines"] = json::array(); }, "lines", "the file has 0"},
                      Broken{"TruckBoxesCut", "11. LoadingPackage Scene", "LoadingScript",
                             [](json& f) { cutTo(f["box"], 1); }, "box", "needs 3 entries"},
                      Broken{"MainMenuPacketsCut", "1. MainMenu Scene", "MainMenu",
                             [](json& f) { cutTo(f["packets"], 2); }, "packets", "needs 3 entries"}),
    [](const auto& c) { return std::string(c.param.what); });

}  // namespace
