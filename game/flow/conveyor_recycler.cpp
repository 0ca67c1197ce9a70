#include "game/flow/conveyor_recycler.h"

#include <algorithm>

ConveyorRecycler::ConveyorRecycler(const char* listField, float spacing, bool logsTouch)
    : spacing_(spacing), logsTouch_(logsTouch) {
  engine::FieldReg(this, listField, &row_, true);
}

void ConveyorRecycler::update() {
  if (row_.empty() || !row_.back()) return;
  engine::Vec3 last = row_.back()->position();
  respawnPosition = {last.x - spacing_, last.y, 0};
}

void ConveyorRecycler::onContact(engine::GameObject& other) {
  if (logsTouch_) engine::Log::debug(gameObject().name() + ": touched by " + other.name());
  auto match =
      std::find_if(row_.begin(), row_.end(), [&](engine::GameObject* o) { return o && o->name() == other.name(); });
  if (match == row_.end()) return;
  // The matched entry itself goes to the back and the rest close up in order. For the
  // front entry (a running belt) that is the plain shift; for any other entry it keeps
  // the row free of drops and doubles.
  for (auto i = match; i + 1 != row_.end(); ++i) {
    *i = *(i + 1);
    engine::Log::debug(gameObject().name() + ": shifted entry " + std::to_string(i - row_.begin()));
  }
  row_.back() = &other;
  other.setPosition(respawnPosition);
  other.setRotation(0);
}
