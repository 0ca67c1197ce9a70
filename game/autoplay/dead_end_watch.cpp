/*
 * Checks the world once a frame and returns a message for the first dead end found, or an empty
 * string. Two clocks in real seconds measure a slow loading screen and frozen time; after them the
 * open pop-ups are compared with those of the frame before. The pop-ups and the ad flag must
 * therefore be stored last, once the comparison is done.
 */
#include "game/autoplay/dead_end_watch.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/sprite.h"
#include "engine/scene/ui_button.h"
#include "engine/scene/ui_image.h"
#include "engine/scene/ui_text.h"
#include "game/flow/loading_bar_script.h"
#include "game/flow/screen_fader.h"

using namespace engine;

namespace {

bool drawsSomething(const GameObject& o) {
  if (o.sprite() && o.sprite()->tint.a > 0.05f) return true;
  if (o.uiImage() && o.uiImage()->color.a > 0.05f) return true;
  if (o.uiText() && !o.uiText()->text.empty()) return true;
  for (size_t i = 0; i < o.childCount(); ++i)
    if (o.child(i)->activeInTree() && drawsSomething(*o.child(i))) return true;
  return false;
}

// A button a child can see and that a press on its middle would click.
bool liveControlInSight(World& world) {
  // Behind a nearly opaque fader no button counts as seen.
  if (ScreenFader::instance && ScreenFader::instance->a > 0.95f) return false;
  const Camera& cam = world.camera();
  Vec2 half{cam.halfWidth(), cam.halfHeight};
  Bounds view{cam.center - half, cam.center + half, false};
  bool live = false;
  world.forEachActiveObject([&](GameObject& o) {
    if (live || !o.button()) return;
    Vec2 mid = (o.button()->rect().min + o.button()->rect().max) * 0.5f;
    // The middle must be in view, reach this very button and not one covering it, and belong to
    // something drawn.
    live = view.contains(mid) && world.buttonReached(mid) == o.button() && drawsSomething(o);
  });
  return live;
}

bool isVeil(const GameObject& o) { return o.uiImage() && o.uiImage()->catchesInput; }

// The pop-ups open now, bottom first: each outermost veil in sight stands for its pop-up.
std::vector<std::string> openPopUps(const World& world) {
  std::vector<std::string> out;
  world.forEachActiveObject([&](GameObject& o) {
    if (!isVeil(o)) return;
    // A veil inside another belongs to the same pop-up, so the outermost one is listed.
    for (const GameObject* p = o.parent(); p; p = p->parent())
      if (isVeil(*p)) return;
    out.push_back(o.path());
  });
  return out;
}

}  // namespace

std::string DeadEndWatch::fail(const std::string& scene, const std::string& what) const {
  return "dead end at frame " + std::to_string(frames_) + " in \"" + scene + "\": " + what;
}

std::string DeadEndWatch::afterFrame(Engine& eng) {
  ++frames_;
  World& world = eng.world();
  const std::string& scene = world.sceneName();
  double dt = Time::realDelta();
  bool adInFront = eng.ads().front() != nullptr;
  if (scene != scene_) {
    scene_ = scene;
    loading_ = frozen_ = 0;
    popUps_.clear();
  }

  GameObject* cam = mainCameraObject();
  // An ad pauses this clock without resetting it; a scene change is what sets it back to zero.
  if (cam && cam->script<LoadingBarScript>() && !adInFront) {
    loading_ += dt;
    if (loading_ > kLoadingLimit)
      return fail(scene, "the loading screen has not finished in " + std::to_string(int(kLoadingLimit)) +
                             " s (time scale " + std::to_string(Time::timeScale()) + ")");
  }

  if (Time::timeScale() == 0 && !adInFront && !liveControlInSight(world)) {
    frozen_ += dt;
    if (frozen_ > kFrozenLimit)
      return fail(scene, "time has stood for " + std::to_string(int(kFrozenLimit)) + " s with nothing to press");
  } else {
    // Unlike the loading clock, this one needs an unbroken stretch: one frame with a live control,
    // an ad or moving time restarts it.
    frozen_ = 0;
  }

  std::vector<std::string> now = openPopUps(world);
  std::string problem;
  for (size_t i = 0; i < now.size() && problem.empty(); ++i) {
    if (std::find(popUps_.begin(), popUps_.end(), now[i]) != popUps_.end()) continue;
    // This is last frame's flag, so a pop-up arriving in the same frame as the ad is not reported.
    if (adInFront_) problem = fail(scene, "pop-up \"" + now[i] + "\" opened under the ad in front");
    // With B open before, a list of A, B reports A; B, A is fine, and so are two that open
    // together.
    for (size_t j = i + 1; j < now.size() && problem.empty(); ++j)
      if (std::find(popUps_.begin(), popUps_.end(), now[j]) != popUps_.end())
        problem = fail(scene, "pop-up \"" + now[i] + "\" opened under \"" + now[j] + "\"");
  }
  popUps_ = std::move(now);
  adInFront_ = adInFront;
  return problem;
}
