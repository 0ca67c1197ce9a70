#pragma once
#include <memory>
#include <string>

#include "game/autoplay/autoplay_player.h"
#include "game/autoplay/dead_end_watch.h"
#include "game/autoplay/prompt_answerer.h"

/// Runs the players scene after scene: starts the player of each scene as it opens, feeds
/// its hands one action a frame, prints a line per finished scene, and ends when the
/// goal scene opens, a scene keeps its player without an action too long, or the game
/// meets a dead end (DeadEndWatch).
class AutoplayDriver {
 public:
  enum class State { Running, Reached, Stuck };
  AutoplayDriver(std::string until, AutoplayChoices choices, double stuckAfter = 120.0);
  /// Call after every frame.
  State afterFrame();
  const std::string& report() const { return report_; }
  Hands& hands() { return hands_; }

 private:
  void begin(const std::string& scene);
  std::string until_, scene_, report_;
  AutoplayChoices choices_;
  double stuckAfter_, sceneStart_ = 0, lastAction_ = 0;
  Hands hands_;
  PromptAnswerer prompts_;
  DeadEndWatch deadEnds_;
  std::unique_ptr<AutoplayPlayer> player_;
};
