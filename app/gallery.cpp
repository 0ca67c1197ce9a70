#include "app/gallery.h"

#include <filesystem>

#include "app/screenshots.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/ui_button.h"

namespace {
constexpr int kColumns = 4, kMostShots = 16;
constexpr float kTileHeight = 320;
// Presses closer together than this are one moment (a double tap).
constexpr double kMomentApart = 0.05;
}  // namespace

Gallery::Gallery(std::string folder, engine::Vec2 screen)
    : folder_(std::move(folder)), tile_{kTileHeight * screen.x / screen.y, kTileHeight} {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
}

void Gallery::shoot(const engine::DrawList& frame) {
  // The scene itself: a fade between scenes is a moment no one looks at.
  shots_.push_back(frame);
  shots_.back().overlay.clear();
  lastShot_ = engine::Time::realTime();
}

void Gallery::writeSheet() {
  if (scene_.empty() || shots_.empty() || skip_) {
    shots_.clear();
    return;
  }
  // Too many moments: evenly spread ones, the first and the last kept.
  std::vector<engine::DrawList> kept;
  if (shots_.size() > size_t(kMostShots)) {
    for (int i = 0; i < kMostShots; ++i) kept.push_back(shots_[size_t(i) * (shots_.size() - 1) / (kMostShots - 1)]);
  } else {
    kept = std::move(shots_);
  }
  std::string name = scene_;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
  char number[16];
  std::snprintf(number, sizeof number, "%02d-", ++sheets_);
  if (!saveContactSheet(kept, tile_, kColumns, folder_ + "/" + number + name + ".png")) failed_ = true;
  shots_.clear();
}

void Gallery::afterFrame(engine::Engine& eng) {
  const engine::DrawList& frame = eng.lastFrame();
  const std::string& now = eng.world().sceneName();
  double t = engine::Time::realTime();
  if (now != scene_) {
    // Its end: the last frame before it faded out.
    if (!clear_.world.empty() && lastShot_ < clearAt_) shoot(clear_);
    if (shots_.empty() && !last_.world.empty()) shoot(last_);
    writeSheet();
    skip_ = false;
    scene_ = now;
    sceneStart_ = t;
    started_ = false;
    pressed_ = 0;
    last_ = clear_ = {};
    return;
  }
  // Its start: the first frame after the fade in, or two seconds in.
  if (!started_ && t - sceneStart_ > 0.3 && (frame.overlay.empty() || t - sceneStart_ > 2.0)) {
    started_ = true;
    // The loading screen comes between every two scenes: the first visit of each look
    // (without the stations' map, with it at each place) stands for the others.
    skip_ = !seen_.insert({scene_, frame.ui.size()}).second;
    shoot(frame);
  }
  // A press, on the scene or on a button: the picture it landed on.
  int pressed = 0;
  eng.world().forEachObject([&](engine::GameObject& o) { pressed += o.button() && o.button()->pressed; });
  bool press = engine::Input::pointerDown() || pressed > pressed_;
  pressed_ = pressed;
  if (press && t - lastShot_ >= kMomentApart && !last_.world.empty()) shoot(last_);
  last_ = frame;
  if (frame.overlay.empty()) {
    clear_ = frame;
    clearAt_ = t;
  }
}

bool Gallery::finish() {
  if (!last_.world.empty()) shoot(last_);
  writeSheet();
  if (!failed_) engine::Log::info(std::to_string(sheets_) + " contact sheets written to " + folder_);
  return !failed_;
}
