/*
 * Draws digits, shows them as words and compares each key tapped with the next one wanted. ask
 * opens a question and pressed advances it; a pass and a wrong key both end in close, which clears
 * the state and calls onClosed. Callbacks are moved out before they run, so one may ask a new
 * question without losing its callbacks.
 */
#include "game/parents/parental_gate.h"

#include <algorithm>
#include <utility>

using namespace engine;

void ParentalGate::onDestroy() {
  // Another gate may have registered itself since, and its entry must stay.
  if (instance == this) instance = nullptr;
  World::current().removeScreenLayer(this);
  if (auto closed = std::exchange(onClosed_, nullptr)) closed();
}

void ParentalGate::start() {
  for (size_t k = 0; k < keys.size(); ++k)
    if (keys[k] && keys[k]->button()) keys[k]->button()->onClick([this, k] { pressed(int(k)); });
  for (GameObject* o : {beside, closeButton})
    if (o->button()) o->button()->onClick([this] { close(); });
  veil->setActive(false);
  World::current().addScreenLayer(this);
  // An ad leaves the game only past this scene's gate; a scene without one keeps it in.
  if (Engine::exists())
    Engine::current().ads().screen().setAskBeforeLeaving([](auto leave, auto done) {
      // The hook looks instance up at each call and captures no gate, so it holds no pointer to a
      // destroyed one.
      if (!instance) {
        Log::warn("no parental gate in \"" + World::current().sceneName() + "\": the ad stays in the game");
        done();
        return;
      }
      instance->ask(std::move(leave), std::move(done));
    });
}

void ParentalGate::ask(std::function<void()> onPass, std::function<void()> onClosed) {
  // A question still open ends here, so its asker is told before the new callbacks replace the
  // old.
  if (auto earlier = std::exchange(onClosed_, nullptr)) earlier();
  if (World::current().leaving()) {
    if (onClosed) onClosed();
    return;
  }
  onPass_ = std::move(onPass);
  onClosed_ = std::move(onClosed);
  wanted_.clear();
  got_ = 0;
  std::string words;
  // At least one digit is asked, even when the scene sets zero or less.
  for (int i = 0; i < std::max(1, digits); ++i) {
    wanted_.push_back(Random::range(0, 10));
    words += (i ? ", " : "") + std::string(kWords[wanted_.back()]);
  }
  question->text = "Tap " + words;
  Log::debug("parental gate: asking");
  typed->text.clear();
  veil->setActive(true);
}

bool ParentalGate::isOpen() const { return veil->activeInTree(); }

void ParentalGate::pressed(int digit) {
  if (!isOpen() || got_ >= wanted_.size()) return;
  if (digit != wanted_[got_]) {
    close();
    return;
  }
  typed->text += (got_ ? " " : "") + std::to_string(digit);
  if (++got_ < wanted_.size()) return;
  // Taken out first because close() clears onPass_; onClosed therefore runs before onPass.
  auto pass = std::move(onPass_);
  Log::info("parental gate: passed");
  close();
  if (pass) pass();
}

void ParentalGate::close() {
  onPass_ = nullptr;
  wanted_.clear();
  got_ = 0;
  veil->setActive(false);
  if (auto closed = std::exchange(onClosed_, nullptr)) closed();
}

void ParentalGate::openLink(const std::string& url) {
  if (!instance || !Engine::exists()) {
    Log::error("no parental gate in \"" + World::current().sceneName() + "\": " + url + " stays closed");
    return;
  }
  instance->ask([url] { Engine::current().platform().openUrl(url); });
}
