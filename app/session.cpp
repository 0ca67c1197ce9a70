#include "app/session.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "app/desktop_session.h"
#include "app/input_replay.h"
#include "app/players.h"
#include "app/screenshots.h"
#include "backends/headless/headless_backend.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/scene/scene_catalogue.h"
#include "game/game_config.h"
#include "game/parents/settings.h"
#include "game/rooms.h"
#include "game/script_registry.h"

using namespace engine;

namespace {

// A child meets new numbers at the parental gate on every launch: a person's play takes
// its seed from the machine at start-up. Runs that must come out the same every time
// (--seed, headless tests, replays, screenshots, the players) keep the fixed one.
uint64_t startSeed(const Options& opt) {
  bool reproducible = opt.seedGiven || opt.headless || !opt.input.empty() || !opt.screenshot.empty() || opt.autoplay ||
                      opt.autoplayTaps || opt.monkey >= 0 || !opt.gallery.empty();
  uint64_t seed = opt.seed;
  if (!reproducible) {
    std::random_device device;
    seed = uint64_t(device()) << 32 ^ uint64_t(device());
  }
  if (reproducible) Log::debug("random seed " + std::to_string(seed));
  else Log::info("random seed " + std::to_string(seed) + " (taken at start-up; --seed plays it again)");
  return seed;
}

// Runs at a fixed step until the frame or time budget is spent, the game quits or a
// player finishes; returns the exit status.
int runFixedStep(const Options& opt, Engine& eng, headless::HeadlessPlatform& platform) {
  long frame = 0;
  double t = 0;
  Players players(opt);
  while (true) {
    if (platform.quitRequested()) {
      // A child who quits opens the game again (at the scene the run began with): the
      // monkey plays out all its frames.
      if (!players.playsOnAfterQuit(eng)) break;
      platform.quitAsked = false;
      if (!openFirstScene(opt, eng)) return 2;
    }
    if (opt.frames >= 0 && frame >= opt.frames) break;
    if (opt.seconds >= 0 && t + 1e-9 >= opt.seconds) break;
    if (players.monkeyDone(frame)) break;
    players.beforeFrame(eng);
    eng.frame(float(opt.dt));
    ++frame;
    t += opt.dt;
    if (int status = players.afterFrame(eng, t); status >= 0) return status;
  }
  return players.stopped(eng, platform.quitRequested());
}

int runHeadless(const Options& opt, const Replay& replay) {
  headless::NullRenderer renderer;
  renderer.size = {float(opt.windowW), float(opt.windowH)};
  headless::RecordingMixer mixer;
  headless::ScriptedInput scripted;
  ReplayInput input(scripted, replay);
  headless::HeadlessPlatform platform;
  platform.online = !opt.offline;
  platform.folder = std::filesystem::path(Prefs::path()).parent_path().string();
  Engine eng(renderer, mixer, input, platform);
  if (!openFirstScene(opt, eng)) return 2;
  if (opt.frames < 0 && opt.seconds < 0 && !opt.autoplay && opt.monkey < 0)
    Log::info("running headless until the game quits (no --frames or --seconds given)");
  int status = runFixedStep(opt, eng, platform);
  if (!opt.screenshot.empty() && !saveScreenshot(eng.lastFrame(), renderer.size, opt.screenshot)) return 2;
  return status;
}

// "de_AT:fr,es" -> {"de_AT", "fr", "es"}
std::vector<std::string> splitList(const std::string& list) {
  std::vector<std::string> out;
  std::string item;
  for (char c : list + ",") {
    if (c != ',' && c != ':') {
      item += c;
    } else if (!item.empty()) {
      out.push_back(item);
      item.clear();
    }
  }
  return out;
}

// The desktop's languages as gettext reads them: LANGUAGE's list first (unless the locale
// is the plain "C"), then the first of LC_ALL, LC_MESSAGES, LANG that is set.
std::vector<std::string> desktopLanguages() {
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(name); v && *v) {
      locale = v;
      break;
    }
  std::vector<std::string> out;
  const char* list = std::getenv("LANGUAGE");
  if (list && locale != "C" && locale != "POSIX") out = splitList(list);
  if (!locale.empty()) out.push_back(locale);
  return out;
}

// What every run needs before its first frame but the window: the game's files and its
// list of scenes, the grown-ups' settings, the scripts, the replay; false when one fails.
bool startUp(const Options& opt, const char* argv0, Replay& replay) {
  engine::configure(gameConfig());
  std::string root = opt.data.empty() ? Assets::locateRoot(argv0) : opt.data;
  Assets::setRoot(root);
  Log::debug("game files from " + root);
  std::string error;
  if (!catalogueRooms(root, error)) {
    Log::error(error);
    return false;
  }
  // Nothing an earlier session of this process left (tests play several) reaches this one.
  resetRunStatics();
  Prefs::open(opt.prefs.empty() ? Prefs::defaultPath() : opt.prefs);
  // The browser's page passes navigator.languages here.
  Settings::chooseLanguage(opt.languages.empty() ? desktopLanguages() : splitList(opt.languages));
  Random::seed(startSeed(opt));
  Time::reset();
  registerGameScripts();
  if (!opt.input.empty() && !readReplay(opt.input, replay, error)) {
    std::fprintf(stderr, "spudworks: %s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool openFirstScene(const Options& opt, Engine& eng) {
  // The ad network answers as --ads asks (runSession has refused bad settings already).
  adnet::AdSettings ads;
  std::string adsError;
  ads.parse(opt.ads, adsError);
  eng.ads().configure(ads);
  bool isFile = !opt.sceneFile.empty();
  std::string first = isFile ? opt.sceneFile : (opt.scene.empty() ? "LoadingScene" : opt.scene);
  std::string error;
  if (eng.open(first, isFile, error)) return true;
  Log::error(error);
  return false;
}

int runSession(const Options& given, const char* argv0) {
  Options opt = given;
  LogLevel level;
  if (!Log::parseLevel(opt.log, level)) {
    std::fprintf(stderr, "spudworks: --log: unknown level \"%s\"\n", opt.log.c_str());
    return 2;
  }
  Log::setLevel(level);
  std::string adsError;
  if (adnet::AdSettings check; !check.parse(opt.ads, adsError)) {
    std::fprintf(stderr, "spudworks: %s\n", adsError.c_str());
    return 2;
  }
  // The window asks a child process which OpenGL there is before the rest of start-up,
  // which runs while it answers.
  const bool window = opt.screenshot.empty() && !opt.headless && opt.monkey < 0 && haveDesktop();
  if (window) return runDesktop(opt, [&](Replay& replay) { return startUp(opt, argv0, replay); });
  Replay replay;
  if (!startUp(opt, argv0, replay)) return 2;

  // A screenshot is taken at the fixed step, the same picture on every machine: by
  // default the first frame, or the frame after the replay's last action has landed.
  if (!opt.screenshot.empty()) {
    if (opt.frames < 0 && opt.seconds < 0) {
      if (replay.empty()) opt.frames = 1;
      else opt.seconds = replay.back().at + 2 * opt.dt;
    }
    return runHeadless(opt, replay);
  }
  if (!opt.headless) Log::info("no desktop window in this build: running headless");
  return runHeadless(opt, replay);
}
