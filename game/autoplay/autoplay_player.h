#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/flow/task.h"
#include "game/autoplay/hands.h"

/// What the player of one scene was asked to choose.
struct AutoplayChoices {
  std::string stage = "farm";  ///< "farm", "factory" or "map" (carries on at its glow)
  int chips = 0;               ///< chips style 0, 1 or 2
  /// Switches a grown-up sets in the parents' corner before play, by setting name.
  std::vector<std::pair<std::string, bool>> settings;
  bool tapsOnly = false;  ///< no drag at all: easy carry on, no move while pressed
  int flavour = -1;       ///< flavour 0, 1 or 2; -1 picks one at random
};

/// Plays one scene as a child would. play() runs as a timed sequence of that scene and
/// ends with it; it acts through the hands and waits with the engine's awaitables.
class AutoplayPlayer {
 public:
  virtual ~AutoplayPlayer() = default;
  virtual engine::Task play(Hands& hands, const AutoplayChoices& choices) = 0;
};

/// Players by scene name.
class AutoplayRegistry {
 public:
  using Factory = std::function<std::unique_ptr<AutoplayPlayer>()>;
  static AutoplayRegistry& global();
  void add(const std::string& scene, Factory make) { players_[scene] = std::move(make); }
  std::unique_ptr<AutoplayPlayer> create(const std::string& scene) const;
  bool has(const std::string& scene) const { return players_.count(scene) != 0; }

 private:
  std::map<std::string, Factory> players_;
};

/// Registers the player of every room that has one (game/rooms.cpp).
void registerAutoplayPlayers();
