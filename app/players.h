#pragma once
#include <memory>

#include "app/gallery.h"
#include "app/monkey.h"
#include "app/options.h"
#include "engine/engine.h"
#include "game/autoplay/autoplay_driver.h"

/// Whoever plays instead of a child, as the options ask: the autoplay (photographed for
/// the gallery or not) or the monkey. The
/// same on every loop: the fixed step, the window and the browser's frames.
class Players {
 public:
  explicit Players(const Options& opt);
  /// The monkey has played all its frames.
  bool monkeyDone(long frame) const { return monkey_ && frame >= monkeyFrames_; }
  /// The game quit: true when a player goes on in a game opened again (the monkey).
  bool playsOnAfterQuit(engine::Engine& eng);
  /// Queues this frame's input.
  void beforeFrame(engine::Engine& eng);
  /// Checks the frame just run at `gameTime` seconds; -1 while play goes on, else the exit
  /// status, its reason printed.
  int afterFrame(engine::Engine& eng, double gameTime);
  /// The loop stopped before any player finished; prints where, returns the exit status.
  int stopped(engine::Engine& eng, bool quit) const;

 private:
  const Options& opt_;
  std::unique_ptr<AutoplayDriver> autoplay_;
  std::unique_ptr<Monkey> monkey_;
  std::unique_ptr<Gallery> gallery_;
  double galleryUntil_ = -1;  ///< game time to photograph the goal scene until
  long monkeyFrames_;
};
