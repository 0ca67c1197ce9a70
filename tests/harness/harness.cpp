/*
 * Drives a real engine with headless backends, one fixed-length frame at a time. Pointer and key
 * calls queue events in `input_` and then step, so each press, move or release has a frame of its
 * own. Log, preferences, random seed and clock are global, so the constructor sets them up before
 * it builds the engine, and the destructor takes the engine down before it lets go of the log.
 * Failed lookups are reported as test failures without stopping the test.
 */
#include "tests/harness/harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/scene_catalogue.h"
#include "game/autoplay/autoplay_driver.h"
#include "game/game_config.h"
#include "game/rooms.h"
#include "game/script_registry.h"
#include "tests/game/flow_statics.h"

namespace test {
namespace fs = std::filesystem;
using engine::InputEvent;

Harness::Harness() : Harness(Options{}) {}

// The body reads `opt_`, since `opt` has been moved from.
Harness::Harness(Options opt) : opt_(std::move(opt)) {
  engine::Log::setMuted(true);
  engine::Log::setLevel(engine::LogLevel::Debug);
  // The sink holds `this`, so the destructor must remove it before the object goes.
  engine::Log::setSink([this](engine::LogLevel, const std::string& line) { log_.push_back(line); });
  engine::configure(gameConfig());
  engine::Assets::setRoot(SPUD_DATA_DIR);
  std::string err;
  if (!catalogueRooms(SPUD_DATA_DIR, err)) ADD_FAILURE() << err;
  char tmpl[] = "/tmp/spudtest-XXXXXX";
  // `mkdtemp` fills in the template in place, which is why it is a writable array. On failure
  // `tempDir_` stays empty and the destructor removes nothing.
  if (char* d = mkdtemp(tmpl)) tempDir_ = d;
  // A path given by the caller is used as it is, so preferences can be carried from one harness to
  // another.
  prefsPath_ = opt_.prefsPath.empty() ? tempDir_ + "/prefs.json" : opt_.prefsPath;
  engine::Prefs::open(prefsPath_);
  engine::Random::seed(opt_.seed);
  engine::Time::reset();
  registerGameScripts();
  platform_.online = opt_.online;
  platform_.folder = tempDir_;
  engine_ = std::make_unique<engine::Engine>(renderer_, mixer_, input_, platform_);
  engine_->ads().configure(opt_.ads);
}

Harness::~Harness() {
  // Goes first, while the sink and `log_` still exist: members are destroyed in reverse order,
  // which would otherwise end `log_` before the engine.
  engine_.reset();
  engine::Log::setSink(nullptr);
  engine::Log::setMuted(false);
  engine::Log::setLevel(engine::LogLevel::Info);
  std::error_code ec;
  if (!tempDir_.empty()) fs::remove_all(tempDir_, ec);
}

bool Harness::load(const std::string& scene) { return engine_->open(scene, false, error_); }
bool Harness::loadFile(const std::string& path) { return engine_->open(path, true, error_); }
bool Harness::loadText(const std::string& sceneJson) {
  static int count = 0;
  std::string path = tempDir_ + "/test-" + std::to_string(++count) + ".scene.json";
  // The unnamed stream closes at the end of this statement, so the text is on disk before it is
  // loaded.
  std::ofstream(path) << sceneJson;
  return loadFile(path);
}

std::string Harness::sceneName() const { return engine_->world().sceneName(); }

void Harness::step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->frame(opt_.dt);
}

// Rounds to whole frames: at the default step 0.15 s is 9 frames, and less than half a frame runs
// none.
void Harness::run(float seconds) { step(int(std::lround(seconds / opt_.dt))); }

// Tests the predicate before each frame and once more after the last, so a condition that already
// holds costs no frame, and a timeout of 5 s allows 300 frames.
bool Harness::runUntil(const std::function<bool()>& pred, float timeout) {
  int frames = int(std::lround(timeout / opt_.dt));
  for (int i = 0; i < frames; ++i) {
    if (pred()) return true;
    step();
  }
  return pred();
}

bool Harness::runUntilScene(const std::string& name, float timeout) {
  return runUntil([&] { return sceneName() == name; }, timeout);
}

// An empty string means success; otherwise the text says why it stopped. On the frame that reaches
// the goal or gets stuck, `after` is not called.
std::string Harness::autoplay(const std::string& until, const std::function<void()>& before,
                              const std::function<void()>& after) {
  resetFlowStatics();  // a new run, whatever an earlier test left
  registerAutoplayPlayers();
  AutoplayDriver driver(until, AutoplayChoices{});
  if (!load("LoadingScene")) return error_;
  // A generous bound: the whole game takes about ten minutes of game time.
  for (int frame = 0; frame < 60 * 60 * 30; ++frame) {
    if (before) before();
    step();
    AutoplayDriver::State state = driver.afterFrame();
    if (state == AutoplayDriver::State::Stuck) return driver.report();
    if (state == AutoplayDriver::State::Reached) return "";
    if (after) after();
  }
  return "autoplay ran out of frames in \"" + sceneName() + "\"";
}

engine::Vec2 Harness::toScreen(engine::Vec2 w) const { return engine_->world().camera().worldToScreen(w); }

// Converts through the camera as it stands now, and remembers the world position so that `release`
// can lift where the pointer last was.
void Harness::push(InputEvent::Kind k, engine::Vec2 world, int64_t finger) {
  pointer_ = world;
  input_.pending.push_back({k, toScreen(world), finger});
}

void Harness::press(engine::Vec2 w, int64_t finger) {
  push(InputEvent::Kind::PointerDown, w, finger);
  step();
}
void Harness::moveTo(engine::Vec2 w, int64_t finger) {
  push(InputEvent::Kind::PointerMove, w, finger);
  step();
}
void Harness::release(int64_t finger) {
  push(InputEvent::Kind::PointerUp, pointer_, finger);
  step();
}

// Takes `steps` + 2 frames. With 10 steps from x = 0 to x = 5 the moves land on 0.5, 1.0 and so on
// to 5.0, exactly on the target.
void Harness::drag(engine::Vec2 from, engine::Vec2 to, int steps, int64_t finger) {
  press(from, finger);
  for (int i = 1; i <= steps; ++i) moveTo(from + (to - from) * (float(i) / float(steps)), finger);
  release(finger);
}

void Harness::tapAt(engine::Vec2 w) {
  press(w);
  release();
}

void Harness::tap(const std::string& path) { tapAt(get(path).position().xy()); }

// Unlike `tap`, a missing or hidden object is an answer here and not a test failure.
bool Harness::click(const std::string& path) {
  auto* o = find(path);
  if (!o || !o->activeInTree()) return false;
  tapAt(o->position().xy());
  return true;
}

void Harness::back() {
  input_.pending.push_back({InputEvent::Kind::BackDown, {}});
  step();
  input_.pending.push_back({InputEvent::Kind::BackUp, {}});
  step();
}

void Harness::tapScreen(engine::Vec2 s) {
  // Scales fractions to pixels without the camera: on an 800 by 600 screen {0.5, 0.25} becomes
  // (400, 150).
  engine::Vec2 px{s.x * renderer_.size.x, s.y * renderer_.size.y};
  input_.pending.push_back({InputEvent::Kind::PointerDown, px});
  step();
  input_.pending.push_back({InputEvent::Kind::PointerUp, px});
  step();
}

engine::GameObject* Harness::find(const std::string& path) const { return engine_->world().find(path); }

engine::GameObject& Harness::get(const std::string& path) const {
  auto* o = find(path);
  if (!o) {
    ADD_FAILURE() << "no object \"" << path << "\" in scene \"" << sceneName() << "\"";
    // One placeholder serves all failed lookups, so the caller still gets a valid reference and
    // the test runs on after the recorded failure.
    static engine::GameObject missing("<missing>");
    return missing;
  }
  return *o;
}

bool Harness::logged(const std::string& fragment) const {
  for (auto& l : log_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace test
