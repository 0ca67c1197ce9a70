/*
 * Runs the unlock as a coroutine owned by the scene and reports its end through a shared flag,
 * which the caller can poll even after the coroutine has gone. The hands make the two taps, on the
 * badge and on yes; the rest is waiting on the scene's state.
 */
#include "game/autoplay/video_unlock.h"

#include "engine/engine.h"
#include "engine/flow/task.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ui_button.h"

namespace {
engine::Task steps(Hands& h, engine::GameObject* badge, std::function<bool()> opened, std::shared_ptr<bool> done) {
  engine::GameObject* question = engine::find("VideoAdPopUp");
  engine::GameObject* yes = engine::find("VideoAdPopUp/YesButton");
  // Without the pop-up or its yes button there is nothing to ask, so the flag turns true at once.
  if (question && yes) {
    h.doing("asking for the video behind " + badge->path());
    co_await engine::until([badge] { return badge->button() && badge->button()->interactable; });
    h.tapObject(badge->path());
    co_await engine::until([question] { return question->activeInTree(); });
    h.tapObject(yes->path());
    co_await h.idle();
    h.doing("watching the video for " + badge->path());
    auto& ads = engine::Engine::current().ads();
    // The second condition ends the wait when no video came: the question is hidden and no ad is
    // in front. Callers must therefore check the choice itself, not just the flag.
    co_await engine::until([&] { return opened() || (!question->activeInTree() && !ads.front()); });
  }
  *done = true;
}
}  // namespace

std::shared_ptr<const bool> unlockWithVideo(Hands& h, engine::GameObject* badge, std::function<bool()> opened) {
  auto done = std::make_shared<bool>(false);
  auto& world = engine::World::current();
  // Owned by the scene's first object, not the badge: the unlock hides the badge.
  world.sequences().start(steps(h, badge, std::move(opened), done), world.roots().front().get(), nullptr);
  return done;
}
