/*
 * Opens the quit question from the back key or a button, closes it on no, and remembers in hidden_
 * which buttons it switched off in between.
 */
#include "game/audio/exit_pop_up.h"

ExitPopUp::ExitPopUp() {
  operation("YesButton", [this] { YesButton(); });
  operation("NoButton", [this] { NoButton(); });
  operation("Open", [this] { Open(); });
}

void ExitPopUp::start() {
  ExitPopBg->setActive(false);
  blackTexture->setActive(false);
}

void ExitPopUp::update() {
  if (!engine::Input::backDown() || ExitPopBg->activeOwn()) return;
  engine::Log::info("exit pop-up: the back key asks whether to quit");
  Open();
}

void ExitPopUp::Open() {
  // Checked here as well as in update(), since a button calls Open() directly: a second opening
  // would clear hidden_ and lose the buttons to bring back.
  if (ExitPopBg->activeOwn() || engine::World::current().leaving()) return;
  ExitPopBg->setActive(true);
  blackTexture->setActive(true);
  hidden_.clear();
  for (engine::GameObject* b : arrayOfButtonsToHide)
    if (b && b->activeOwn()) {
      hidden_.push_back(b);
      b->setActive(false);
    }
}

void ExitPopUp::YesButton() {
  buttonAudioSource->playOneShot(buttonClickSound);
  if (engine::Engine::exists()) engine::Engine::current().platform().quit();
}

void ExitPopUp::NoButton() {
  buttonAudioSource->playOneShot(buttonClickSound);
  ExitPopBg->setActive(false);
  blackTexture->setActive(false);
  for (engine::GameObject* b : hidden_) b->setActive(true);
  hidden_.clear();
}
