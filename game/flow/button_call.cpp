/*
 * Looks the operation up at each click, skipping removed scripts; a missing target or operation
 * only logs a warning.
 */
#include "game/flow/button_call.h"

void ButtonCall::start() {
  if (auto* b = gameObject().button()) b->onClick([this] { Call(); });
}

void ButtonCall::Call() {
  if (target)
    for (auto& s : target->scripts())
      if (!target->isRemoved(s.get()) && s->hasOperation(call)) {
        s->invoke(call);
        return;
      }
  engine::Log::warn(gameObject().path() + ": nothing offers \"" + call + "\"");
}
