/*
 * Plays the game with seeded random input and reports states it should not be in. beforeFrame
 * queues a frame's input, the engine runs the frame, and afterFrame then looks at the result.
 * Between frames down_, pointer_ and goal_ hold the press under way: while the pointer is down it
 * creeps towards the goal, rests there or lets go.
 */
#include "app/monkey.h"

#include <vector>

#include "backends/headless/headless_backend.h"
#include "engine/scene/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ui_button.h"
#include "game/flow/level_script.h"
#include "game/parents/settings.h"

using engine::InputEvent;
using engine::Vec2;

// The callback holds this object's address, so the destructor has to take it away again before the
// object is gone.
Monkey::Monkey(uint64_t seed) : rng_(seed ^ 0x9e3779b97f4a7c15ull) {
  Settings::setOnChanged([this] { ++changes_; });
}

Monkey::~Monkey() { Settings::setOnChanged(nullptr); }

Vec2 Monkey::pickSpot(engine::Engine& eng) {
  auto& cam = eng.world().camera();
  std::uniform_real_distribution<float> x(cam.center.x - cam.halfWidth(), cam.center.x + cam.halfWidth());
  std::uniform_real_distribution<float> y(cam.center.y - cam.halfHeight, cam.center.y + cam.halfHeight);
  if (chance(0.65)) {
    // Things a child would go for: whatever can be touched, near its middle.
    std::vector<engine::Bounds> spots;
    eng.world().forEachObject([&](engine::GameObject& o) {
      if (!o.activeInTree()) return;
      if (o.button()) spots.push_back(o.button()->rect());
      else if (o.collider() && !o.collider()->bounds().empty) spots.push_back(o.collider()->bounds());
    });
    if (!spots.empty()) {
      // The distribution includes both ends, hence size() - 1, which needs the list not to be
      // empty.
      const engine::Bounds& b = spots[std::uniform_int_distribution<size_t>(0, spots.size() - 1)(rng_)];
      // Keeps to the middle half: on a button from x = 2 to x = 6 the spot falls between 3 and 5.
      std::uniform_real_distribution<float> t(0.25f, 0.75f);
      return {b.min.x + (b.max.x - b.min.x) * t(rng_), b.min.y + (b.max.y - b.min.y) * t(rng_)};
    }
  }
  // Reached on the other 35% of calls, and also when nothing in the scene can be touched.
  return {x(rng_), y(rng_)};
}

// frames_ has already been raised for this frame, so a draw of 0 hurries at once. The -1 never
// matches, as frames_ is at least 1 by then.
void Monkey::sceneOpened() { hurryAt_ = chance(0.3) ? frames_ + std::uniform_int_distribution<long>(0, 50)(rng_) : -1; }

void Monkey::hurryAway(engine::Engine& eng) {
  engine::GameObject* home = eng.world().find("HomeButton");
  // Where no usable home button exists, the back key is certain; otherwise it is an even chance
  // between the two.
  if (home && home->activeInTree() && home->button() && chance(0.5)) {
    ++presses_;
    const engine::Bounds& r = home->button()->rect();
    // With the goal on the pointer itself this press is held still, until beforeFrame releases it
    // or picks another goal.
    pointer_ = goal_ = (r.min + r.max) * 0.5f;
    push(eng, InputEvent::Kind::PointerDown, pointer_);
    down_ = true;
    return;
  }
  ++backs_;
  eng.inputQueue().push({InputEvent::Kind::BackDown, {}});
  eng.inputQueue().push({InputEvent::Kind::BackUp, {}});
}

void Monkey::push(engine::Engine& eng, InputEvent::Kind kind, Vec2 world) {
  eng.inputQueue().push({kind, eng.world().camera().worldToScreen(world)});
}

void Monkey::beforeFrame(engine::Engine& eng) {
  ++frames_;
  scenes_.insert(eng.world().sceneName());
  if (eng.world().sceneName() != scene_) {
    scene_ = eng.world().sceneName();
    sceneOpened();
  }
  using K = InputEvent::Kind;
  if (!down_) {
    // The hurried frame is matched exactly and only with the pointer up. On other idle frames a
    // back press has a 1% chance, a pointer press 0.99 * 0.12, about 11.9%, and otherwise nothing
    // is queued.
    if (frames_ == hurryAt_) {
      hurryAway(eng);
    } else if (chance(0.01)) {
      ++backs_;
      eng.inputQueue().push({K::BackDown, {}});
      eng.inputQueue().push({K::BackUp, {}});
    } else if (chance(0.12)) {
      ++presses_;
      pointer_ = goal_ = pickSpot(eng);
      push(eng, K::PointerDown, pointer_);
      down_ = true;
      if (chance(0.15)) {  // a tap so quick that press and release come in one poll
        push(eng, K::PointerUp, pointer_);
        down_ = false;
      } else if (chance(0.6)) {
        // A second spot makes the press a drag; without it the goal stays under the pointer and
        // the press is a hold.
        goal_ = pickSpot(eng);
      }
    }
    return;
  }
  // Tried before any movement, so a drag may be dropped anywhere on its way to the goal.
  if (chance(0.04)) {
    push(eng, K::PointerUp, pointer_);
    down_ = false;
    return;
  }
  Vec2 d = goal_ - pointer_;
  float len = d.length();
  if (len < 0.05f) {
    if (chance(0.3)) {
      push(eng, K::PointerUp, pointer_);
      down_ = false;
    } else if (chance(0.2)) {
      goal_ = pickSpot(eng);
    }
    return;  // holding still
  }
  float stepLen = std::uniform_real_distribution<float>(0.05f, 0.5f)(rng_);
  // Never overshoots: with 0.3 left and a step of 0.5 it lands on the goal, with 2 left it covers
  // a quarter of the way. len is at least 0.05 here, so the division is sound.
  pointer_ = len <= stepLen ? goal_ : pointer_ + d * (stepLen / len);
  push(eng, K::PointerMove, pointer_);
}

std::string Monkey::afterFrame(engine::Engine& eng) {
  // On another platform the cast gives null and the count stays as it was. The size replaces
  // links_ rather than being added to it.
  if (auto* headless = dynamic_cast<headless::HeadlessPlatform*>(&eng.platform()))
    links_ = long(headless->opened.size());
  // Runs with the pointer down too, and its report goes before the carried object check.
  if (std::string deadEnd = deadEnds_.afterFrame(eng); !deadEnd.empty()) return deadEnd;
  // Only once the release has reached the game: the queue holds nothing more.
  if (down_ || !eng.inputQueue().empty()) return {};
  std::string problem;
  eng.world().forEachObject([&](engine::GameObject& o) {
    // The first problem found is the one reported; objects already destroyed do not count.
    if (!problem.empty() || o.destroyed()) return;
    for (auto& s : o.scripts())
      if (auto* level = dynamic_cast<LevelScript*>(s.get()); level && level->selectedItem && !level->heldForATap())
        problem = "frame " + std::to_string(frames_) + " in \"" + eng.world().sceneName() + "\": " + o.path() +
                  " still carries \"" + level->selectedItem->path() + "\" with the pointer up";
  });
  return problem;
}

void Monkey::gameQuit(engine::Engine& eng) {
  ++quits_;
  // The release has to be queued while down_ still tells that a press is open; otherwise the game
  // would never hear of its end.
  if (down_) push(eng, InputEvent::Kind::PointerUp, pointer_);
  down_ = false;
}

std::string Monkey::summary() const {
  std::string list;
  for (auto& s : scenes_) list += (list.empty() ? "\"" : ", \"") + s + "\"";
  return std::to_string(frames_) + " frames, " + std::to_string(presses_) + " presses, " + std::to_string(backs_) +
         " back presses, " + std::to_string(quits_) + " times quit and opened again; scenes: " + list;
}

std::string Monkey::gateSummary() const {
  return std::to_string(frames_) + " frames, " + std::to_string(links_) + " links opened, " + std::to_string(changes_) +
         " settings changed";
}
