#pragma once
#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "engine/engine.h"
#include "game/autoplay/dead_end_watch.h"

/// Plays at random, frame by frame, wherever the game goes: presses, drags, releases,
/// quick taps and the back key, at random spots in the view and more often on things
/// that can be touched (colliders, buttons). In some scenes it hurries away: the back
/// key or the home button within the first second, while the scene is still opening.
/// After every frame with the pointer up it checks that no station still carries an
/// object, and after every frame that the game has no dead end (DeadEndWatch). It
/// counts the links opened and the settings changed: random play must never get past
/// the parental gate.
class Monkey {
 public:
  explicit Monkey(uint64_t seed);
  ~Monkey();
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;
  /// Queues this frame's input.
  void beforeFrame(engine::Engine& eng);
  /// Checks the frame just run; empty when all is well, else what went wrong.
  std::string afterFrame(engine::Engine& eng);
  /// The game quit (the exit prompt said yes): the pointer is let go before it opens again.
  void gameQuit(engine::Engine& eng);
  std::string summary() const;
  /// What got past the parental gate: "F frames, L links opened, C settings changed".
  std::string gateSummary() const;
  long linksOpened() const { return links_; }
  long settingsChanged() const { return changes_; }

 private:
  engine::Vec2 pickSpot(engine::Engine& eng);
  /// A new scene: whether, and on which frame, to hurry away from it.
  void sceneOpened();
  /// The hurried press: the back key, or the home button where the scene has one.
  void hurryAway(engine::Engine& eng);
  void push(engine::Engine& eng, engine::InputEvent::Kind kind, engine::Vec2 world);
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

  std::mt19937_64 rng_;
  bool down_ = false;
  engine::Vec2 pointer_, goal_;
  long frames_ = 0, presses_ = 0, backs_ = 0, quits_ = 0, links_ = 0, changes_ = 0;
  std::set<std::string> scenes_;
  std::string scene_;
  long hurryAt_ = -1;
  DeadEndWatch deadEnds_;
};
