#include "game/parents/parents_switch.h"

#include "game/parents/settings.h"

using namespace engine;

// At creation, so that a switch is right the first frame its corner is shown.
void ParentsSwitch::init() {
  known_ = Settings::named(setting) != nullptr;
  if (!known_) {
    Log::error(gameObject().path() + ": ParentsSwitch.setting: no setting named \"" + setting + "\"");
    gameObject().setActive(false);
    return;
  }
  if (auto* b = gameObject().button()) b->onClick([this] { flip(); });
  update();
}

// Another screen may change a stored answer (the first launch's consent question).
void ParentsSwitch::update() {
  if (!known_) return;
  auto* image = gameObject().uiImage();
  const std::string& art = Settings::on(Settings::named(setting)->setting) ? onArt.path : offArt.path;
  if (image && image->art != art) image->art = art;
}

void ParentsSwitch::flip() {
  if (!known_) return;
  Setting s = Settings::named(setting)->setting;
  Settings::set(s, !Settings::on(s));
  update();
}
