/*
 * Turns the options into automatic players and steps them around the engine's frames. The loop
 * calls beforeFrame(), runs a frame, then passes the game time to afterFrame(), whose result ends
 * the run unless it is -1. When the loop ends for another reason, stopped() supplies the exit
 * status instead.
 */
#include "app/players.h"

#include <cstdio>

// opt_ is a reference, so the Options must outlive this object.
Players::Players(const Options& opt) : opt_(opt), monkeyFrames_(opt.monkey) {
  if (opt.autoplay) {
    registerAutoplayPlayers();
    autoplay_ = std::make_unique<AutoplayDriver>(
        opt.until, AutoplayChoices{opt.autoplayStage, opt.autoplayChips, opt.autoplaySettings, opt.autoplayTaps,
                                   opt.autoplayFlavour});
  }
  if (opt.monkey >= 0) monkey_ = std::make_unique<Monkey>(opt.seed);
  if (!opt.gallery.empty())
    gallery_ = std::make_unique<Gallery>(opt.gallery, engine::Vec2{float(opt.windowW), float(opt.windowH)});
}

// Without a monkey a quit ends the run, and stopped() then returns 1 if the autoplay was still
// going.
bool Players::playsOnAfterQuit(engine::Engine& eng) {
  if (!monkey_) return false;
  monkey_->gameQuit(eng);
  return true;
}

void Players::beforeFrame(engine::Engine& eng) {
  if (monkey_) monkey_->beforeFrame(eng);
}

int Players::afterFrame(engine::Engine& eng, double gameTime) {
  if (monkey_) {
    std::string problem = monkey_->afterFrame(eng);
    // A problem ends the run at once, before the autoplay is looked at.
    if (!problem.empty()) {
      std::fprintf(stderr, "monkey: %s\n", problem.c_str());
      return 1;
    }
  }
  if (!autoplay_) return -1;
  if (gallery_) gallery_->afterFrame(eng);
  // The goal scene is photographed for a few seconds before the run ends.
  if (galleryUntil_ >= 0) {
    // From here the autoplay is no longer asked: a goal reached at 60 s keeps the gallery running
    // until 64 s, then finish() decides the status.
    if (gameTime < galleryUntil_) return -1;
    return gallery_->finish() ? 0 : 1;
  }
  switch (autoplay_->afterFrame()) {
    case AutoplayDriver::State::Running: return -1;
    case AutoplayDriver::State::Reached:
      std::printf("autoplay: %s after %.2f s of game time\n", autoplay_->report().c_str(), gameTime);
      std::fflush(stdout);
      if (gallery_) {
        galleryUntil_ = gameTime + 4.0;
        return -1;
      }
      return 0;
    case AutoplayDriver::State::Stuck: std::fprintf(stderr, "autoplay: %s\n", autoplay_->report().c_str()); return 1;
  }
  return -1;
}

int Players::stopped(engine::Engine& eng, bool quit) const {
  if (monkey_) {
    std::printf("monkey: %s%s\n", monkey_->summary().c_str(), quit ? " (the game quit)" : "");
    std::printf("monkey: %s\n", monkey_->gateSummary().c_str());
  }
  // An unfinished autoplay counts as failure, while a monkey cut short gives 0.
  if (autoplay_) {
    std::fprintf(stderr, "autoplay: stopped in \"%s\" before reaching \"%s\"\n", eng.world().sceneName().c_str(),
                 opt_.until.c_str());
    return 1;
  }
  return 0;
}
