// Scene files: what they bind, how a bad one is refused, and the program's start-up.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/config.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/scene/scene_loader.h"
#include "engine/script_api.h"
#include "game/game_config.h"
#include "tests/engine/scene_test.h"

namespace {
using engine::GameObject;
using engine::SceneLoader;

// Has a field for each kind of value a scene file can give a script, from plain numbers to
// references, lists, art and sound. The good scene binds nearly all of them, and the refusal cases
// each spoil one.
class LoaderProbe : public engine::Script {
 public:
  // A "slots" list in a file must have exactly two entries; one entry is refused with "needs 2
  // entries, the file has 1".
  SPUD_LIST_SIZES({"slots", 2});
  SPUD_OPTIONAL(int, count);
  SPUD_OPTIONAL(float, speed);
  SPUD_OPTIONAL(bool, on);
  SPUD_OPTIONAL(std::string, title);
  SPUD_OPTIONAL(engine::Vec3, spot);
  SPUD_OPTIONAL(engine::Color, shade);
  SPUD_OPTIONAL(GameObject*, target);
  SPUD_OPTIONAL(engine::Sprite*, picture);
  SPUD_OPTIONAL(std::vector<GameObject*>, spots);
  SPUD_OPTIONAL(LoaderProbe*, peer);
  SPUD_OPTIONAL(engine::ArtRef, look);
  SPUD_OPTIONAL(engine::SoundClip, sound);
  // The one field here that a scene must bind: leaving it out or giving null refuses the file.
  // That is why scenes meant to load, such as those in the reload test, point it at some object,
  // if need be the script's own.
  SPUD_FIELD(GameObject*, needed);
  // A scene may leave this list out despite its declared size, as the good scene does.
  SPUD_OPTIONAL(std::vector<GameObject*>, slots, nullptr, nullptr);
  // Counts the frames this instance has lived through, so a test can tell that the same script
  // kept running across refused loads.
  int updates = 0;
  void update() override { ++updates; }
};

// A script with one of its jobs held in a member of its own.
class ProbeHalf : public engine::ScriptPart {
 public:
  // The owner passed here is the script whose "fields" entry also carries this part's values.
  explicit ProbeHalf(engine::Script& owner) : ScriptPart(owner) {}
  SPUD_LIST_SIZES({"pair", 2});
  // Required, like a field of the script itself. When it is missing, the message names SplitProbe,
  // the class in the file, and not ProbeHalf.
  SPUD_FIELD(GameObject*, lamp);
  SPUD_OPTIONAL(std::vector<GameObject*>, pair);
};
class SplitProbe : public engine::Script {
 public:
  SPUD_LIST_SIZES({"trio", 3});
  SPUD_OPTIONAL(std::vector<GameObject*>, trio);
  // Handing over *this ties the part to this script. In the file "lamp" and "pair" then stand
  // directly beside "trio", with no level of their own for "half".
  ProbeHalf half{*this};
};

// Shared ground for the tests below: two registered script classes, two pictures and one sound in
// a game folder that belongs to the test.
class SceneFiles : public test::SceneTest {
 protected:
  // Runs before each test, because a scene can name only classes that are registered and assets
  // that exist. The sizes matter: 2 by 3 and 4 by 1 come back as the sprite, collider, image and
  // button sizes that the first test expects.
  void SetUp() override {
    engine::ScriptRegistry::global().add<LoaderProbe>("LoaderProbe");
    engine::ScriptRegistry::global().add<SplitProbe>("SplitProbe");
    game.art("farm/crate", 2, 3);
    game.art("farm/panel", 4, 1);
    game.sound("farm/thud");
  }
  std::string dir() const { return game.dir(); }
};

// Loads one scene using every component and field kind it checks, then compares the built objects.
// References are written as names or paths from a root object: "Crate/Lid" finds the child even
// though it is inactive, and "peer" finds the very script being bound.
TEST_F(SceneFiles, FieldsAndComponentsAreBoundByName) {
  auto r = SceneLoader::loadFile(game.scene("good", R"({ "scene": "Good",
      "camera": { "halfHeight": 5, "background": "#102030", "center": [1, 2] },
      "objects": [
        { "name": "Crate", "tag": "Box", "position": [1, 2, 0], "rotation": 30, "scale": 2,
          "sprite": { "art": "farm/crate", "tint": "#ff000080", "flipY": true, "layer": "Drag_Layer", "order": 4 },
          "boxCollider": {}, "audio": { "clip": "farm/thud", "volume": 0.5 },
          "children": [ { "name": "Lid", "active": false, "scale": [1, -1] } ] },
        { "name": "Sign", "uiImage": { "art": "farm/panel", "fill": 0.25, "catchesInput": true }, "button": {},
          "uiText": { "text": "Go", "height": 0.5 } },
        { "name": "Probe", "scripts": [ { "class": "LoaderProbe", "fields": {
            "count": 3, "speed": 1.5, "on": true, "title": "hi", "spot": [1, 2], "shade": [0, 0.5, 1],
            "target": "Crate/Lid", "picture": "Crate", "spots": ["Crate", "Sign"], "peer": "Probe",
            "look": "farm/panel", "sound": "farm/thud", "needed": "Sign" } } ] } ] })"));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.scene.name, "Good");
  EXPECT_EQ(r.scene.halfHeight, 5);
  EXPECT_EQ(r.scene.cameraCenter, (engine::Vec2{1, 2}));
  // Lid is a child of Crate and does not count as a root. This stops the test on a mismatch, since
  // the roots are indexed below.
  ASSERT_EQ(r.scene.roots.size(), 3u);

  GameObject& crate = *r.scene.roots[0];
  EXPECT_EQ(crate.tag(), "Box");
  EXPECT_EQ(crate.localRotation(), 30);
  // A single number for "scale" applies to both axes, so 2 becomes (2, 2).
  EXPECT_EQ(crate.localScale(), (engine::Vec2{2, 2}));
  ASSERT_NE(crate.sprite(), nullptr);
  EXPECT_EQ(crate.sprite()->size, (engine::Vec2{2, 3}));  // the art's viewBox
  // The layer's number depends on the configured list of layers, so it is looked up by name
  // instead of being written here.
  int drag = -1;
  ASSERT_TRUE(engine::parseSortingLayer("Drag_Layer", drag));
  EXPECT_EQ(crate.sprite()->layer, drag);
  // The last two digits of "#ff000080" are the alpha: hex 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(crate.sprite()->tint.a, 128 / 255.0f, 1e-6f);
  ASSERT_NE(crate.boxCollider(), nullptr);
  EXPECT_EQ(crate.boxCollider()->size, (engine::Vec2{2, 3}));  // the sprite's size
  EXPECT_EQ(crate.audio()->clip.path, "farm/thud");
  EXPECT_FALSE(crate.child(0)->activeOwn());

  GameObject& sign = *r.scene.roots[1];
  EXPECT_EQ(sign.uiImage()->size, (engine::Vec2{4, 1}));
  EXPECT_EQ(sign.button()->size, (engine::Vec2{4, 1}));  // the image's size
  EXPECT_TRUE(sign.uiImage()->catchesInput);
  EXPECT_EQ(sign.uiText()->text, "Go");

  auto* p = r.scene.roots[2]->script<LoaderProbe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->count, 3);
  EXPECT_EQ(p->speed, 1.5f);
  EXPECT_TRUE(p->on);
  EXPECT_EQ(p->title, "hi");
  // Two numbers are enough for a Vec3; z is then 0.
  EXPECT_EQ(p->spot, (engine::Vec3{1, 2, 0}));
  // Three numbers are enough for a colour; alpha is then 1, fully opaque.
  EXPECT_EQ(p->shade, (engine::Color{0, 0.5f, 1, 1}));
  EXPECT_EQ(p->target, crate.child(0));
  // The file names only the object "Crate"; the field's type decides that its sprite is what gets
  // bound.
  EXPECT_EQ(p->picture, crate.sprite());
  EXPECT_EQ(p->spots, (std::vector<GameObject*>{&crate, &sign}));
  EXPECT_EQ(p->peer, p);
  EXPECT_EQ(p->look.path, "farm/panel");
  EXPECT_EQ(p->needed, &sign);
}

// The part's fields and list counts are its script's: bound and checked from the script's
// one entry, beside the script's own.
TEST_F(SceneFiles, AScriptPartsFieldsBindFromItsScriptsEntry) {
  // Puts the given fields into a SplitProbe entry on object "S". Object "A" is there to be
  // referred to, and may fill several entries of a list.
  auto scene = [&](const std::string& fields) {
    return SceneLoader::loadFile(game.scene("split", R"({ "scene": "Split", "objects": [ { "name": "A" },
        { "name": "S", "scripts": [ { "class": "SplitProbe", "fields": )" +
                                                         fields + " } ] } ] }"));
  };
  auto r = scene(R"({ "lamp": "A", "pair": ["A", "A"], "trio": ["A", "A", "A"] })");
  ASSERT_TRUE(r.ok) << r.error;
  auto* s = r.scene.roots[1]->script<SplitProbe>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->half.lamp, r.scene.roots[0].get());
  EXPECT_EQ(s->half.pair.size(), 2u);
  EXPECT_EQ(s->trio.size(), 3u);

  // Each entry breaks a single rule and keeps the others, so the message can only be about that
  // one: first "lamp" is missing, then "pair" has one entry instead of 2, then "trio" has one
  // instead of 3.
  struct Bad {
    const char* fields;
    const char* says;
  } bad[] = {{R"({ "pair": ["A", "A"], "trio": ["A", "A", "A"] })", "\"lamp\": SplitProbe needs it bound"},
             {R"({ "lamp": "A", "pair": ["A"], "trio": ["A", "A", "A"] })", "\"pair\": SplitProbe needs 2 entries"},
             {R"({ "lamp": "A", "pair": ["A", "A"], "trio": ["A"] })", "\"trio\": SplitProbe needs 3 entries"}};
  for (const Bad& b : bad) {
    auto refused = scene(b.fields);
    EXPECT_FALSE(refused.ok) << b.fields;
    EXPECT_NE(refused.error.find(b.says), std::string::npos) << "no '" << b.says << "' in: " << refused.error;
  }
}

struct BadScene {
  // Also serves as the test's name, so it must be unique and made of letters, digits and
  // underscores only, as GoogleTest requires.
  const char* what;
  std::string objects;               ///< the "objects" list, or a whole file when it starts with '!'
  std::vector<std::string> mention;  ///< besides the file
};

class BadScenes : public SceneFiles, public ::testing::WithParamInterface<BadScene> {};

// Children nested `depth` deep, each the only child of the one before.
std::string nested(int depth) {
  // Builds the text from the outside in, then closes as many brackets as it opened. A depth of 1
  // gives N holding Leaf, so the result has depth + 1 objects.
  std::string s;
  for (int i = 0; i < depth; ++i) s += R"({ "name": "N", "children": [ )";
  s += R"({ "name": "Leaf" })";
  for (int i = 0; i < depth; ++i) s += " ] }";
  return s;
}

// Places a LoaderProbe with these fields on "Shelf/Box", the path the messages must show, and adds
// a root "Plain" without a sprite as a target for references. Cases such as unknown_field leave
// out "needed" as well and still expect their own field in the message, so a wrong value has to be
// reported ahead of a missing required one.
std::string probe(const std::string& fields) {
  return R"({ "name": "Shelf", "children": [ { "name": "Box", "sprite": {}, "scripts": [
      { "class": "LoaderProbe", "fields": )" +
         fields + " } ] } ] }, { \"name\": \"Plain\" }";
}

TEST_P(BadScenes, AreRefusedWithOneLineNamingFileObjectAndField) {
  const BadScene& c = GetParam();
  // A leading '!' is cut off and the rest is the whole file, so "![1, 2]" writes [1, 2]. Other
  // texts are wrapped as the object list of a scene that is otherwise valid.
  std::string text =
      c.objects[0] == '!' ? c.objects.substr(1) : R"({ "scene": "Bad", "objects": [ )" + c.objects + " ] }";
  std::string file = game.scene("bad", text);
  auto r = SceneLoader::loadFile(file);
  ASSERT_FALSE(r.ok);
  EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // message begins with the file's path.
  EXPECT_EQ(r.error.rfind(file + ": ", 0), 0u) << r.error;
  for (auto& m : c.mention) EXPECT_NE(r.error.find(m), std::string::npos) << "no \"" << m << "\" in: " << r.error;
  // A refusal hands back no partly built objects, even when the fault lies deep in the file.
  EXPECT_TRUE(r.scene.roots.empty());

  // In the running game the refused file leaves the current scene as it was.
  open(R"({ "scene": "Fine", "objects": [ { "name": "Keeper" } ] })");
  // The scene opened just above was written under the name "main", so the refused file is still
  // there as "bad" to be loaded a second time.
  EXPECT_FALSE(h.loadFile(file));
  EXPECT_EQ(h.sceneName(), "Fine");
  EXPECT_NE(h.find("Keeper"), nullptr);
}

// Runs the refusal test once per entry. The strings in braces are fragments that must all appear
// in the message, mostly the object's path, the key and the offending value. The deep nesting case
// goes to 20000 levels, far past the limit of 64, so the loader has to give up early instead of
// following it down.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScenes,
    ::testing::Values(
        BadScene{"bad_json", R"({ "name": "A", })", {"bad JSON"}},
        BadScene{"number_overflow", R"({ "name": "A", "rotation": 1e999 })", {"bad JSON"}},
        BadScene{"top_level_not_an_object", "![1, 2]", {"top level"}},
        BadScene{"unknown_top_level_key", R"(!{ "scene": "Bad", "lights": 1 })", {"\"lights\""}},
        BadScene{"missing_part",
                 R"(!{ "scene": "Bad", "parts": ["parents/no_such_part"] })",
                 {"part \"parents/no_such_part\"", "no_such_part.part.json does not exist"}},
        BadScene{"too_many_parts",
                 "!{ \"scene\": \"Bad\", \"parts\": [" +
                     [] {
                       // One entry plus 10000 more makes the 10001 in the expected message. The
                       // complaint must be about the count and not about a missing "p", so the
                       // list's length has to be checked before its files are looked for.
                       std::string list = "\"p\"";
                       for (int i = 0; i < 10000; ++i) list += ", \"p\"";
                       return list;
                     }() +
                     "] }",
                 {"\"parts\" lists 10001 files, more than the 32"}},
        BadScene{"parts_not_a_list", R"(!{ "scene": "Bad", "parts": "parents/parental_gate" })", {"\"parts\""}},
        BadScene{"no_object_name", R"({ "nam": "A" })", {"\"name\""}},
        BadScene{"unknown_object_key", R"({ "name": "Box", "colour": "#ffffff" })", {"\"Box\"", "\"colour\""}},
        BadScene{"unknown_component_key",
                 R"({ "name": "Shelf", "children": [ { "name": "Box", "sprite": { "tnt": 1 } } ] })",
                 {"\"Shelf/Box\"", "\"sprite\"", "\"tnt\""}},
        BadScene{"wrong_type_of_a_key", R"({ "name": "Box", "active": "yes" })", {"\"Box\"", "\"active\""}},
        BadScene{"short_position", R"({ "name": "Box", "position": [1] })", {"\"Box\"", "\"position\""}},
        BadScene{"unknown_sorting_layer", R"({ "name": "Box", "sprite": { "layer": "Top" } })", {"\"Box\"", "Top"}},
        BadScene{"unknown_class",
                 R"({ "name": "Box", "scripts": [ { "class": "Nope" } ] })",
                 {"\"Box\"", "\"scripts\"", "Nope"}},
        BadScene{"unknown_field", probe(R"({ "cuont": 1 })"), {"\"Shelf/Box\"", "\"cuont\"", "LoaderProbe"}},
        BadScene{"wrong_type_int", probe(R"({ "count": "three" })"), {"\"Shelf/Box\"", "\"count\"", "int"}},
        BadScene{"wrong_type_fraction_for_int", probe(R"({ "count": 1.5 })"), {"\"count\"", "int"}},
        BadScene{"wrong_type_float", probe(R"({ "speed": true })"), {"\"speed\"", "float"}},
        BadScene{"wrong_type_in_a_list", probe(R"({ "spots": ["Plain", 3] })"), {"\"spots\"", "entry 1"}},
        BadScene{"dangling_reference", probe(R"({ "target": "Nowhere" })"), {"\"Shelf/Box\"", "\"target\"", "Nowhere"}},
        BadScene{"dangling_child_path", probe(R"({ "target": "Shelf/Lid" })"), {"\"target\"", "Shelf/Lid"}},
        BadScene{"reference_without_the_component",
                 probe(R"({ "picture": "Plain" })"),
                 {"\"picture\"", "\"Plain\"", "sprite"}},
        BadScene{"missing_art_in_a_sprite",
                 R"({ "name": "Box", "sprite": { "art": "farm/ghost" } })",
                 {"\"Box\"", "\"sprite\"", "farm/ghost"}},
        BadScene{"missing_art_in_a_field", probe(R"({ "look": "farm/ghost" })"), {"\"look\"", "farm/ghost"}},
        BadScene{"missing_sound_in_a_field", probe(R"({ "sound": "farm/hush" })"), {"\"sound\"", "farm/hush"}},
        BadScene{"missing_sound_of_a_source",
                 R"({ "name": "Box", "audio": { "clip": "farm/hush" } })",
                 {"\"Box\"", "\"audio\"", "farm/hush"}},
        BadScene{"required_field_left_out",
                 R"({ "name": "P", "scripts": [ { "class": "LoaderProbe" } ] })",
                 {"\"P\"", "\"needed\"", "LoaderProbe needs it bound"}},
        BadScene{"null_for_a_required_field", probe(R"({ "needed": null })"), {"\"Shelf/Box\"", "\"needed\"", "null"}},
        BadScene{"a_list_of_another_size",
                 probe(R"({ "needed": "Plain", "slots": ["Plain"] })"),
                 {"\"Shelf/Box\"", "\"slots\"", "needs 2 entries, the file has 1"}},
        BadScene{"children_nested_too_deep", nested(20000), {"nested deeper than 64"}}),
    [](const auto& c) { return std::string(c.param.what); });

// An asset or a part resolves inside the game's folders or not at all: an empty segment or
// ".." would lead out of it, and a link in a room could point anywhere.
TEST_F(SceneFiles, AnAssetOrAPartOutsideTheGameFoldersIsRefused) {
  namespace fs = std::filesystem;
  // The process id keeps test programs running at the same time from sharing this folder.
  fs::path outside = fs::temp_directory_path() / ("spud-outside-" + std::to_string(::getpid()));
  fs::create_directories(outside);
  std::ofstream(outside / "pic.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1 1"/>)";
  // By its path this picture lies inside the game, and only following the link shows that it does
  // not. Creating a link makes no folders, so farm/art must exist already.
  fs::create_symlink(outside / "pic.svg", fs::path(dir()) / "farm" / "art" / "linked.svg");
  // The first reference joins "farm/" to an absolute path, giving for example
  // "farm//tmp/spud-outside-42/pic", where the double slash is the empty segment. The second goes
  // through the link.
  for (const std::string& ref : {"farm/" + (outside / "pic").string(), std::string("farm/linked")}) {
    SCOPED_TRACE(ref);
    EXPECT_FALSE(engine::Assets::find(engine::Assets::Kind::Art, ref));
    auto r = SceneLoader::loadText(
        R"({ "scene": "Out", "objects": [ { "name": "Box", "sprite": { "art": ")" + ref + R"(" } } ] })",
        "out.scene.json");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("no art file for \"" + ref + "\""), std::string::npos) << r.error;
  }
  // Shows that the refusals above come from where the files lie, not from a lookup that finds
  // nothing at all.
  EXPECT_TRUE(engine::Assets::find(engine::Assets::Kind::Art, "farm/crate")) << "inside is found";
  // The loop checks only the wording both references share; this checks that the message for the
  // link also gives the reason.
  auto linked = SceneLoader::loadText(
      R"({ "scene": "Out", "objects": [ { "name": "Box", "sprite": { "art": "farm/linked" } } ] })", "out.scene.json");
  EXPECT_NE(linked.error.find("linked.svg leads out of the game folder"), std::string::npos) << linked.error;

  std::ofstream(outside / "gate.part.json") << R"({ "objects": [ { "name": "Gate" } ] })";
  fs::create_symlink(outside / "gate.part.json", fs::path(dir()) / "linked.part.json");
  // Goes up one level and down again, for example "../spud-outside-42/gate". The loader adds
  // ".part.json" to a part's name itself.
  std::string up = "../" + outside.filename().string() + "/gate";
  // The same content as the outside part, so that only the location can explain why this one
  // loads.
  fs::copy_file(outside / "gate.part.json", fs::path(dir()) / "inside.part.json");
  for (const std::string& part : {up, std::string("linked")}) {
    SCOPED_TRACE(part);
    auto r = SceneLoader::loadText(R"({ "scene": "Out", "parts": [")" + part + R"("] })", "out.scene.json");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("part \"" + part + "\": "), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(".part.json leads out of the game folder"), std::string::npos) << r.error;
  }
  EXPECT_TRUE(SceneLoader::loadText(R"({ "scene": "In", "parts": ["inside"] })", "in.scene.json").ok) << "inside loads";
  // The checks above use EXPECT and not ASSERT, so a failed one still reaches this cleanup.
  fs::remove_all(outside);
}

// An engine that no game has configured finds rooms only straight under the game folder,
// knows one sorting layer and opens scenes square; a game's configuration changes all three.
TEST_F(SceneFiles, WithoutAGameConfigurationTheEngineKeepsToItsOwnDefaults) {
  namespace fs = std::filesystem;
  // Puts room "box" one folder further down than "farm", so "box/lid" can be found only once
  // "shelves" is configured as a room folder.
  fs::create_directories(fs::path(dir()) / "shelves" / "box" / "art");
  std::ofstream(fs::path(dir()) / "shelves" / "box" / "art" / "lid.svg") << R"(<svg viewBox="0 0 1 1"/>)";
  auto sceneOn = [](const std::string& layer) {
    return R"({ "scene": "Plain", "objects": [ { "name": "Box", "sprite": { "art": "farm/crate", "layer": ")" + layer +
           R"(" } } ] })";
  };
  // An empty configuration stands for an engine that no game has set up.
  engine::configure({});
  EXPECT_FALSE(engine::Assets::find(engine::Assets::Kind::Art, "box/lid"));
  auto refused = SceneLoader::loadText(sceneOn("Drag_Layer"), "plain.scene.json");
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.error.find("unknown sorting layer \"Drag_Layer\""), std::string::npos) << refused.error;
  ASSERT_TRUE(h.loadText(sceneOn("Default"))) << h.error();
  EXPECT_EQ(h.world().camera().aspect, 1.0f);

  engine::Config shelves;
  // The empty entry keeps rooms directly under the game folder in reach, which "farm/crate" in the
  // scene still needs; "shelves" adds the second place to look.
  shelves.roomFolders = {"", "shelves"};
  // A layer's number is its position in this list, counted from 0, so "Drag_Layer" becomes 1.
  shelves.sortingLayers = {"Back", "Drag_Layer"};
  shelves.aspect = 2.0f;
  engine::configure(shelves);
  // The same lookup failed above, so an earlier miss must not be remembered across a change of
  // configuration.
  EXPECT_TRUE(engine::Assets::find(engine::Assets::Kind::Art, "box/lid"));
  ASSERT_TRUE(h.loadText(sceneOn("Drag_Layer"))) << h.error();
  EXPECT_EQ(h.get("Box").sprite()->layer, 1);
  EXPECT_EQ(h.world().camera().aspect, 2.0f);

  // The draw order holds four layers; a fifth is kept out, not drawn as the first.
  shelves.sortingLayers = {"A", "B", "C", "D", "E"};
  engine::configure(shelves);
  ASSERT_TRUE(h.loadText(sceneOn("D"))) << h.error();
  // "D" is the fourth name and gets 3, the last number available; "E" would need 4 and is refused
  // as unknown.
  EXPECT_EQ(h.get("Box").sprite()->layer, 3);
  auto fifth = SceneLoader::loadText(sceneOn("E"), "plain.scene.json");
  EXPECT_NE(fifth.error.find("unknown sorting layer \"E\""), std::string::npos) << fifth.error;
  // The configuration is engine-wide, so the game's own is put back; other tests here rely on it,
  // for instance to look up "Drag_Layer".
  engine::configure(gameConfig());
}

// A game lists its scene files by name; the catalogue reads each one and takes it only
// under the name it gives itself.
TEST_F(SceneFiles, TheCatalogueTakesAFileOnlyUnderTheNameItGivesItself) {
  using engine::SceneCatalogue;
  std::string one = game.scene("one", R"({ "scene": "One", "objects": [] })");
  std::string other = game.scene("other", R"({ "scene": "One", "objects": [] })");
  std::string bare = game.scene("bare", R"({ "objects": [] })");
  // The catalogue is shared and not owned by the test, so it is emptied first; a leftover "One"
  // would change the results below.
  SceneCatalogue::clear();
  struct Case {
    const char* name;
    std::string file, error;
  };
  // These compare the whole message, not a fragment: a file holding another scene's name, a file
  // with no name and a file that does not exist.
  for (const Case& c : {Case{"Two", one, one + ": holds scene \"One\", not \"Two\""},
                        Case{"Bare", bare, bare + ": not a scene file (no \"scene\" name)"},
                        Case{"Gone", dir() + "/gone.scene.json",
                             dir() + "/gone.scene.json does not exist (the scene file of \"Gone\")"}}) {
    std::string error;
    EXPECT_FALSE(SceneCatalogue::addFile(c.name, c.file, error));
    EXPECT_EQ(error, c.error);
    // A refused file leaves no entry behind, so the name remains free.
    EXPECT_FALSE(SceneCatalogue::fileOf(c.name));
  }
  std::string error;
  EXPECT_TRUE(SceneCatalogue::addFile("One", one, error)) << error;
  // Adding the same name and file twice is harmless; only a different file claiming a name already
  // taken is refused, and the first one stays.
  EXPECT_TRUE(SceneCatalogue::addFile("One", one, error)) << "the same file again";
  EXPECT_FALSE(SceneCatalogue::addFile("One", other, error));
  EXPECT_EQ(error, other + ": scene \"One\" is also in " + one);
  EXPECT_EQ(SceneCatalogue::fileOf("One"), one);
}

TEST_F(SceneFiles, ALaterBadLoadKeepsTheCurrentSceneRunning) {
  open(
      R"({ "scene": "One", "objects": [ { "name": "P", "scripts": [ { "class": "LoaderProbe", "fields": { "needed": "P" } } ] } ] })");
  // "needed" is bound here, so the dangling "target" is the only fault and must be the one logged.
  std::string broken = game.scene("broken", R"({ "scene": "Broken", "objects": [
      { "name": "Q", "scripts": [ { "class": "LoaderProbe", "fields": { "target": "Nowhere", "needed": "Q" } } ] } ] })");
  auto* p = h.get("P").script<LoaderProbe>();
  engine::loadScene("Broken");
  // The outcome of a load request is checked only after a frame has been stepped, so each request
  // gets its own step.
  h.step();
  engine::loadScene("No Such Scene");
  h.step();
  EXPECT_EQ(h.sceneName(), "One");
  // The same address means the script was kept, not destroyed and built anew from the old scene.
  EXPECT_EQ(h.get("P").script<LoaderProbe>(), p);
  // One update for each of the two steps: a frame in which a load is refused still runs the
  // current scene.
  EXPECT_EQ(p->updates, 2);
  int refusals = 0;
  // The comparison gives 0 or 1, so this counts the matching log lines.
  for (auto& line : h.log()) refusals += line.find("scene load refused") != std::string::npos;
  EXPECT_EQ(refusals, 2);
  EXPECT_TRUE(h.logged(broken + ": object \"Q\": field \"target\""));
  EXPECT_TRUE(h.logged("No Such Scene"));
}

// The real program, as a player or CI starts it.
class Program : public SceneFiles {
 protected:
  struct Run {
    int status;
    std::string out, err;
  };
  // Runs the program through the shell with both output streams sent to files, then reads them
  // back. Preferences go into the test's folder too, so a run neither reads nor changes those of
  // the person running the tests. The arguments reach the shell as written and are split at
  // blanks.
  Run run(const std::string& args) {
    std::string out = dir() + "/out.txt", err = dir() + "/err.txt";
    std::string cmd = std::string(SPUD_BINARY) + " " + args + " --prefs " + dir() + "/prefs.json >" + out + " 2>" + err;
    int raw = std::system(cmd.c_str());
    // Reads a whole file; one that cannot be opened gives an empty string.
    auto slurp = [](const std::string& p) {
      std::ifstream in(p);
      std::stringstream ss;
      ss << in.rdbuf();
      return ss.str();
    };
    // system() returns a wait status, not the exit code. The code is taken from it only after a
    // normal exit; otherwise the status is -1, which no expected value matches.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
  }
};

TEST_F(Program, ABadFirstSceneExitsWithStatusTwoAndOneLine) {
  std::string bad = game.scene("start", R"({ "scene": "Start", "objects": [
      { "name": "Box", "scripts": [ { "class": "Nope" } ] } ] })");
  Run r = run("--headless --scene-file " + bad + " --frames 1");
  EXPECT_EQ(r.status, 2);
  std::vector<std::string> errors;
  std::istringstream lines(r.err);
  // Ordinary log lines go to the error stream as well, so only those marked [error] are counted.
  for (std::string l; std::getline(lines, l);)
    if (l.find("[error]") != std::string::npos) errors.push_back(l);
  // Must stop the test on failure, since the first entry is read right after.
  ASSERT_EQ(errors.size(), 1u) << r.err;
  EXPECT_NE(errors[0].find(bad), std::string::npos);
  EXPECT_NE(errors[0].find("\"Box\""), std::string::npos);
  EXPECT_NE(errors[0].find("\"scripts\""), std::string::npos);
}

TEST_F(Program, AGoodSceneFileRunsItsFrames) {
  std::string good = game.scene("start", R"({ "scene": "Start", "objects": [ { "name": "Box" } ] })");
  Run r = run("--headless --scene-file " + good + " --frames 3");
  EXPECT_EQ(r.status, 0) << r.err;
  // The load message is looked for in the error stream, where the log goes, and its 0.00 s shows
  // that the scene was there before game time moved on.
  EXPECT_NE(r.err.find("loaded scene \"Start\" at 0.00 s"), std::string::npos) << r.err;
}

TEST_F(Program, AnUnknownOptionPrintsTheUsageAndExitsWithStatusTwo) {
  // A mistaken option puts the usage on the error stream; when asked for with --help, it goes to
  // standard output and the error stream stays empty.
  Run r = run("--headless --frobnicate");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--frobnicate"), std::string::npos);
  EXPECT_NE(r.err.find("usage: spudworks"), std::string::npos);
}

TEST_F(Program, HelpPrintsTheUsageAndExitsWithStatusZero) {
  Run r = run("--help");
  EXPECT_EQ(r.status, 0);
  // Position 0 makes this a check that the output starts with the usage line.
  EXPECT_EQ(r.out.rfind("usage: spudworks", 0), 0u) << r.out;
  EXPECT_TRUE(r.err.empty()) << r.err;
}

}  // namespace
