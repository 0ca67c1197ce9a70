#include "game/menus/style_picture.h"

#include "game/menus/select_chips.h"

void StylePicture::start() {
  engine::Sprite* s = gameObject().sprite();
  if (!s || looks.empty()) return;
  const int c = SelectChips::choice;
  const size_t k = c >= 0 && size_t(c) < looks.size() ? size_t(c) : 0;
  // The card's layout gives the size: only the picture changes.
  s->art = looks[k].path;
}
