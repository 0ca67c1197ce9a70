#include "game/parents/parental_gate.h"

#include <algorithm>

using namespace engine;

void ParentalGate::onDestroy() {
  if (instance == this) instance = nullptr;
  World::current().removeScreenLayer(this);
}

void ParentalGate::start() {
  for (size_t k = 0; k < keys.size(); ++k)
    if (keys[k] && keys[k]->button()) keys[k]->button()->onClick([this, k] { pressed(int(k)); });
  for (GameObject* o : {beside, closeButton})
    if (o->button()) o->button()->onClick([this] { close(); });
  veil->setActive(false);
  World::current().addScreenLayer(this);
}

void ParentalGate::ask(std::function<void()> onPass) {
  if (World::current().leaving()) return;
  onPass_ = std::move(onPass);
  wanted_.clear();
  got_ = 0;
  std::string words;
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
}

void ParentalGate::openLink(const std::string& url) {
  if (!instance || !Engine::exists()) {
    Log::error("no parental gate in \"" + World::current().sceneName() + "\": " + url + " stays closed");
    return;
  }
  instance->ask([url] { Engine::current().platform().openUrl(url); });
}
