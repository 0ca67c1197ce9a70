#include "engine/engine.h"

#include <algorithm>
#include <cassert>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/builtin_components.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/scene/scene_loader.h"

namespace engine {
namespace {
Engine* gEngine = nullptr;
// A function-local static is built on first use, so the hook can be set even during static
// initialisation.
std::function<void(Engine&)>& onSceneOpening() {
  static std::function<void(Engine&)> hook;
  return hook;
}
}  // namespace

void Engine::setOnSceneOpening(std::function<void(Engine&)> hook) { onSceneOpening() = std::move(hook); }

Engine::Engine(Renderer& renderer, Mixer& mixer, InputSource& input, Platform& platform)
    : renderer_(renderer),
      mixer_(mixer),
      input_(input),
      platform_(platform),
      ads_(std::make_shared<adnet::AdNetwork>()) {
  assert(!gEngine && "one engine at a time");
  gEngine = this;
  detail::inputState() = {};  // no press of an engine before reaches this one
  registerBuiltinComponents();
  adnet::AdNetwork::setCurrent(ads_);
  ads_->setReachable([this] { return platform_.internetReachable(); });
  world_.camera().setScreen(renderer_.screenSize());
  ads_->screen().setScreen(renderer_.screenSize());
  world_.addScreenLayer(&ads_->screen());
}

Engine::~Engine() {
  world_.removeScreenLayer(&ads_->screen());
  if (gEngine == this) gEngine = nullptr;
}

Engine& Engine::current() {
  assert(gEngine);
  return *gEngine;
}
bool Engine::exists() { return gEngine != nullptr; }

bool Engine::open(const std::string& sceneOrFile, bool isFile, std::string& error) {
  std::string file = sceneOrFile;
  if (!isFile) {
    auto f = SceneCatalogue::fileOf(sceneOrFile);
    if (!f) {
      error = "no scene named \"" + sceneOrFile + "\" is shipped";
      return false;
    }
    file = *f;
  }
  // A shipped scene is a file of the game folder; --scene-file may be anywhere.
  auto r = SceneLoader::loadFile(file, isFile ? std::string() : Assets::root());
  if (!r.ok) {
    error = r.error;
    return false;
  }
  // A freeze belongs to the pop-up that set it, which goes with its scene.
  ads_->sceneOpening();
  if (onSceneOpening()) onSceneOpening()(*this);
  world_.install(std::move(r.scene));
  return true;
}

void Engine::carryOutLoad() {
  if (!world_.hasPendingLoad()) return;
  std::string name;
  world_.takePendingLoad(name);
  std::string error;
  if (open(name, false, error)) return;
  world_.stay();
  Log::error("scene load refused, staying in \"" + world_.sceneName() + "\": " + error);
}

void Engine::frame(float dt) { run(dt, true); }
void Engine::catchUp(float dt) { run(dt, false); }

double Engine::nextDue() const {
  // Input still queued is due at once, whatever the world and the ads are waiting for.
  if (!queue_.empty()) return 0;
  return std::min(world_.nextDue(), ads_->nextDue());
}

void Engine::run(float dt, bool live) {
  Time::beginFrame(dt);
  events_.clear();
  if (live) input_.poll(events_);
  queue_.push(events_);
  InputQueue::Frame in = queue_.next();
  if (in.quit) platform_.quit();
  world_.camera().setScreen(renderer_.screenSize());
  ads_->screen().setScreen(renderer_.screenSize());
  // The ad network's events reach the game here, on its thread, before the scripts run.
  ads_->pump(Time::realDelta());
  world_.frame(in);
  queue_.keepFinger(detail::inputState().kept);
  // The view keeps out of the banners this frame shows; the next frame's input is read in
  // the layout drawn now, the one the player sees.
  world_.camera().setKeptClear(ads_->screen().keptClear());
  world_.draw(next_);
  Vec2 screen = renderer_.screenSize();
  drew_ = live && (!drawnAny_ || renderer_.wantsRedraw() || screen != drawnScreen_ || !(next_ == drawList_));
  if (drew_) {
    std::swap(next_, drawList_);
    renderer_.draw(drawList_);
    drawnScreen_ = screen;
    drawnAny_ = true;
  }
  mixer_.update(Time::realDelta());
  world_.endOfFrame();
  carryOutLoad();
  if (afterFrame) afterFrame();
}

}  // namespace engine
