#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"

/// Pictures of every scene the autoplay plays, for people to look at: its first still
/// frame, the frame each press landed on (the start of every sub-task) and its last frame,
/// written as one contact sheet per scene into a folder.
class Gallery {
 public:
  Gallery(std::string folder, engine::Vec2 screen);
  /// Call after every frame.
  void afterFrame(engine::Engine& eng);
  /// Writes the sheet of the scene on screen now; false when a sheet could not be written.
  bool finish();

 private:
  void shoot(const engine::DrawList& frame);
  void writeSheet();
  std::string folder_, scene_;
  engine::Vec2 tile_;
  std::vector<engine::DrawList> shots_;
  engine::DrawList last_, clear_;  ///< the last frame, and the last one not fading
  /// Scenes photographed, each with the number of UI pictures at its start.
  std::set<std::pair<std::string, size_t>> seen_;
  double sceneStart_ = 0, lastShot_ = -1e9, clearAt_ = 0;
  bool started_ = false, failed_ = false, skip_ = false;
  int pressed_ = 0, sheets_ = 0;
};
