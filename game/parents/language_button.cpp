/*
 * Rewrites its label every frame, so a language changed elsewhere shows here without a tap on this
 * button.
 */
#include "game/parents/language_button.h"

#include "game/parents/settings.h"

using namespace engine;

void LanguageButton::init() {
  if (auto* b = gameObject().button()) b->onClick([] { Settings::nextLanguage(); });
  update();
}

void LanguageButton::update() {
  label->text = TextCatalogue::fill("Language: {}", TextCatalogue::nameOf(TextCatalogue::language()));
}
