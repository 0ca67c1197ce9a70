#include "game/parents/storage_notice.h"

using namespace engine;

StorageNotice::StorageNotice() {
  operation("Close", [this] { Close(); });
}

void StorageNotice::start() { update(); }

// Asked every frame: a write may fail, or the page may report its storage, at any time.
void StorageNotice::update() {
  bool show = !Prefs::lasting() && !closed_;
  if (show && oncePerRun && !mine_) {
    mine_ = show = !told;
    told = true;
  }
  if (notice->activeOwn() != show) notice->setActive(show);
  if (replaces && replaces->activeOwn() == show) replaces->setActive(!show);
}

void StorageNotice::Close() { closed_ = true; }
