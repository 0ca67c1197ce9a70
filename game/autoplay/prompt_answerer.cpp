/*
 * Watches for ads first and pop-ups second, and taps through the engine's input queue in screen
 * pixels. Each tap spans two calls: the press now, the release at the start of the next call,
 * before anything else is looked at. The true result covers both, so other input can stay out of
 * the way.
 */
#include "game/autoplay/prompt_answerer.h"

#include "engine/adnet/ad_network.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ui_button.h"

using engine::InputEvent;

namespace {
// A look at an interstitial before closing it, in real seconds.
constexpr double kInterstitialLook = 1.0;
}  // namespace

void PromptAnswerer::tapScreenAt(float x, float y) {
  engine::Engine::current().inputQueue().push({InputEvent::Kind::PointerDown, {x, y}});
  releasePending_ = true;
  releaseX_ = x;
  releaseY_ = y;
}

bool PromptAnswerer::afterFrame() {
  auto& eng = engine::Engine::current();
  if (releasePending_) {
    eng.inputQueue().push({InputEvent::Kind::PointerUp, {releaseX_, releaseY_}});
    releasePending_ = false;
    return true;
  }
  if (const engine::adnet::FrontAd* ad = eng.ads().front()) {
    adSeenFor_ += engine::Time::realDelta();
    // A rewarded ad waits for its reward however long that takes; any other kind waits for its
    // look to add up in real time.
    bool done = ad->kind == engine::adnet::AdKind::Rewarded ? ad->earned : adSeenFor_ >= kInterstitialLook;
    if (done) {
      // The button's centre is a fraction of the screen: 0.9 across a screen 1000 pixels wide
      // gives 900.
      engine::Vec2 c = eng.ads().screen().closeButton().center(), px = eng.renderer().screenSize();
      tapScreenAt(c.x * px.x, c.y * px.y);
      ++adsClosed_;
      // An ad still in front after the tap gets a fresh look before the next try, unless it is a
      // rewarded one already earned.
      adSeenFor_ = 0;
    }
    return true;
  }
  adSeenFor_ = 0;
  for (const std::string& path : answers) {
    engine::GameObject* o = eng.world().find(path);
    if (!o || !o->activeInTree() || !o->button() || !o->button()->interactable) continue;
    engine::Vec2 px = eng.world().camera().worldToScreen(o->position().xy());
    tapScreenAt(px.x, px.y);
    ++answered_;
    return true;
  }
  return false;
}
