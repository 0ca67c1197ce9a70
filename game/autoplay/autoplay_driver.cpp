#include "game/autoplay/autoplay_driver.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/flow/easy_carry.h"
#include "game/flow/level_script.h"
#include "game/menus/select_chips.h"

AutoplayDriver::AutoplayDriver(std::string until, AutoplayChoices choices, double stuckAfter)
    : until_(std::move(until)), choices_(std::move(choices)), stuckAfter_(stuckAfter) {
  // A run that starts past the chips style selection plays the style it was given.
  SelectChips::choice = choices_.chips;
  hands_.setTapsOnly(choices_.tapsOnly);
  // Taps only: a grown-up turns easy carry on in the parents' corner first, as at home.
  bool named = false;
  for (auto& [name, on] : choices_.settings) named = named || name == "easyCarry";
  if (choices_.tapsOnly && !named) choices_.settings.emplace_back("easyCarry", true);
}

void AutoplayDriver::begin(const std::string& scene) {
  scene_ = scene;
  sceneStart_ = lastAction_ = engine::Time::realTime();
  hands_.clear();
  hands_.doing("");
  player_ = AutoplayRegistry::global().create(scene);
  auto& world = engine::World::current();
  // A run that starts at a station never passed the corner: easy carry on all the same.
  if (choices_.tapsOnly && !EasyCarry::on() && engine::mainCameraObject() &&
      engine::mainCameraObject()->script<LevelScript>()) {
    engine::Log::info("autoplay: easy carry on for taps-only play from \"" + scene + "\"");
    EasyCarry::force(true);
  }
  // Owned by the scene's first object, so the player ends with its scene.
  if (player_ && !world.roots().empty())
    world.sequences().start(player_->play(hands_, choices_), world.roots().front().get(), nullptr);
}

AutoplayDriver::State AutoplayDriver::afterFrame() {
  const std::string& now = engine::World::current().sceneName();
  double t = engine::Time::realTime();
  if (now != scene_) {
    if (!scene_.empty()) std::printf("autoplay: \"%s\" done in %.2f s\n", scene_.c_str(), t - sceneStart_);
    std::fflush(stdout);
    if (now == until_) {
      report_ = "reached \"" + now + "\"";
      return State::Reached;
    }
    begin(now);
  }
  if (engine::Engine::exists())
    if (std::string deadEnd = deadEnds_.afterFrame(engine::Engine::current()); !deadEnd.empty()) {
      report_ = deadEnd;
      return State::Stuck;
    }
  // Stuck means no action for too long: a long station that keeps its player busy is not.
  if (hands_.busy()) lastAction_ = t;
  // Ads and pop-ups first: the player's hands wait while they are answered.
  if (!prompts_.afterFrame()) hands_.feed();
  if (hands_.movedWhilePressed()) {
    report_ = "moved the pointer while pressed in taps-only play in \"" + scene_ + "\": " + hands_.doing();
    return State::Stuck;
  }
  if (t - lastAction_ > stuckAfter_) {
    report_ = "stuck in \"" + scene_ + "\" without an action for " + std::to_string(int(stuckAfter_)) + " s" +
              (player_ ? (hands_.doing().empty() ? "" : ": " + hands_.doing()) : ": no player for this scene");
    return State::Stuck;
  }
  return State::Running;
}
