/*
 * Turns gestures into a queue of small actions that feed() drains one per call, so a gesture lasts
 * as many frames as it has actions. World points become screen pixels only when they are fed, so a
 * camera that moves in between is allowed for. In taps-only play the path gestures shrink to taps
 * before they reach the queue.
 */
#include "game/autoplay/hands.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/flow/easy_carry.h"

using engine::InputEvent;

void Hands::press(engine::Vec2 w) { queue_.push_back({Action::Kind::Down, w}); }
void Hands::moveTo(engine::Vec2 w) { queue_.push_back({Action::Kind::Move, w}); }
void Hands::release() { queue_.push_back({Action::Kind::Up, {}}); }
void Hands::back() {
  queue_.push_back({Action::Kind::BackDown, {}});
  queue_.push_back({Action::Kind::BackUp, {}});
}

void Hands::drag(engine::Vec2 from, engine::Vec2 to, int steps) { dragAlong({from, to}, {steps}); }

void Hands::dragAlong(const std::vector<engine::Vec2>& points, const std::vector<int>& steps) {
  if (!tapsOnly_) return path(points, steps);
  tap(points.front());
  tap(points.back());
}

void Hands::stroke(const std::vector<engine::Vec2>& points, const std::vector<int>& steps) {
  if (!tapsOnly_) return path(points, steps);
  tap(points.front());
}

void Hands::path(const std::vector<engine::Vec2>& points, const std::vector<int>& steps) {
  press(points.front());
  for (size_t leg = 0; leg + 1 < points.size() && leg < steps.size(); ++leg) {
    engine::Vec2 a = points[leg], b = points[leg + 1];
    // The fraction runs from 1/steps to 1, so a leg of 4 steps moves to 0.25, 0.5, 0.75 and 1 of
    // the way and ends on b. A leg of 0 steps adds no move.
    for (int i = 1; i <= steps[leg]; ++i) moveTo(a + (b - a) * (float(i) / float(steps[leg])));
  }
  release();
}

void Hands::hold(engine::Vec2 w, int frames) {
  press(w);
  // Still sends no event but uses up a frame, which keeps the press down for that long.
  for (int i = 0; i < frames; ++i) queue_.push_back({Action::Kind::Still, {}});
  release();
}

void Hands::tap(engine::Vec2 w) {
  press(w);
  release();
}

bool Hands::tapObject(const std::string& path) {
  auto* o = engine::find(path);
  if (!o || !o->activeInTree()) return false;
  tap(o->position().xy());
  return true;
}

engine::WaitAwaiter Hands::idle() {
  // An empty queue is not enough in taps-only play: the carried object may still be gliding after
  // the last tap was fed.
  return engine::until([this] { return queue_.empty() && !(tapsOnly_ && EasyCarry::busy()); });
}

void Hands::feed() {
  if (queue_.empty()) return;
  Action a = queue_.front();
  queue_.pop_front();
  auto& eng = engine::Engine::current();
  // Up is queued without a point, so the last one pressed or moved to is kept for its event.
  if (a.kind == Action::Kind::Down || a.kind == Action::Kind::Move) last_ = a.world;
  if (a.kind == Action::Kind::Move && pressed_ && tapsOnly_) movedWhilePressed_ = true;
  if (a.kind == Action::Kind::Down) pressed_ = true;
  if (a.kind == Action::Kind::Up) pressed_ = false;
  engine::Vec2 px = eng.world().camera().worldToScreen(a.world);
  using K = InputEvent::Kind;
  switch (a.kind) {
    case Action::Kind::Down: eng.inputQueue().push({K::PointerDown, px}); break;
    case Action::Kind::Move: eng.inputQueue().push({K::PointerMove, px}); break;
    case Action::Kind::Up: eng.inputQueue().push({K::PointerUp, eng.world().camera().worldToScreen(last_)}); break;
    case Action::Kind::Still: break;
    case Action::Kind::BackDown: eng.inputQueue().push({K::BackDown, {}}); break;
    case Action::Kind::BackUp: eng.inputQueue().push({K::BackUp, {}}); break;
  }
}
