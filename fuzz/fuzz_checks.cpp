/*
 * Holds one arbitrary input against the rules of the scene loader or the preferences store and
 * returns the first broken rule as text. An accepted scene is run in a headless engine;
 * preferences are parsed in memory, opened from disk, then written and reopened. prepareScenes()
 * has to come before sceneInput(). The checks work on state shared by the whole process, so they
 * must run one after another.
 */
#include "fuzz/fuzz_checks.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "backends/headless/headless_backend.h"
#include "engine/assets/assets.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/scene/builtin_components.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_loader.h"
#include "game/game_config.h"
#include "game/script_registry.h"

namespace fuzzcheck {
namespace fs = std::filesystem;

void prepareScenes(const std::string& gameDir) {
  engine::configure(gameConfig());
  engine::Assets::setRoot(gameDir);
  engine::registerBuiltinComponents();
  registerGameScripts();
}

std::string sceneInput(const std::string& bytes) {
  auto r = engine::SceneLoader::loadText(bytes, "fuzz.scene.json");
  if (!r.ok && r.error.empty()) return "refused without a reason";
  if (!r.ok) return {};
  // What the loader let through must also run: a fresh run of the game on it, headless,
  // a few seconds of frames.
  resetRunStatics();
  // The clock and the game's statics outlive an input; without the resets a result could depend on
  // the inputs before it.
  engine::Time::reset();
  headless::NullRenderer renderer;
  headless::RecordingMixer mixer;
  headless::ScriptedInput input;
  headless::HeadlessPlatform platform;
  {
    // The inner block ends the engine before the statics are reset again and before the backends
    // it uses go.
    engine::Engine eng(renderer, mixer, input, platform);
    eng.world().install(std::move(r.scene));
    for (int frame = 0; frame < 300; ++frame) eng.frame(1.0f / 60.0f);
  }
  resetRunStatics();
  return {};
}

std::string prefsInput(const std::string& bytes, const std::string& folder) {
  using engine::Prefs;
  // A known entry shows up a failed parse that clears or alters the map.
  const std::map<std::string, int> before{{"untouched", 1}};
  std::map<std::string, int> parsed = before;
  std::string error;
  bool ok = Prefs::parse(bytes, parsed, error);
  if (!ok && error.empty()) return "refused without a reason";
  if (!ok && parsed != before) return "a refused file changed the values";

  std::string file = folder + "/prefs.json";
  std::error_code ec;
  // A .corrupt file left by an earlier input could otherwise pass for this one's.
  for (auto& e : fs::directory_iterator(folder, ec)) fs::remove(e.path(), ec);
  // The unnamed stream closes at the end of this statement, so the bytes are written out before
  // Prefs opens the file.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  Prefs::open(file);
  if (ok && Prefs::all() != parsed) return "opened to other values than it parses to";
  if (!ok) {
    std::ifstream aside(file + ".corrupt", std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
    if (!aside || kept != bytes) return "a refused file was not moved aside whole";
    // What was kept is what the fresh file holds.
    std::map<std::string, int> onDisk;
    std::ifstream fresh(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(fresh)), std::istreambuf_iterator<char>());
    if (!Prefs::all().empty() && (!Prefs::parse(text, onDisk, error) || onDisk != Prefs::all()))
      return "the valid keys of a refused file were not written back";
  }

  Prefs::setInt("ChipsMade", int(bytes.size()));
  std::map<std::string, int> written = Prefs::all();
  Prefs::open(file);
  if (Prefs::all() != written) return "what was written does not read back";
  return {};
}

}  // namespace fuzzcheck
