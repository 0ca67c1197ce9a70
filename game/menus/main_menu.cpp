/*
 * Runs two shows side by side. arrive() brings in the character, the title and the play button
 * once, and a tap during the button's fade cuts it short through playEarly(). Meanwhile update()
 * watches the belt: when the packets touch the stopper it starts proceed(), which ends in
 * restartShow() and so makes the belt show a loop.
 */
#include "game/menus/main_menu.h"

#include <algorithm>

#include "game/audio/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/menus/menu_buttons.h"
#include "game/parents/parental_gate.h"

using namespace engine;

void MainMenu::init() {
  operation("click", [this] { click(); });
  operation("OnClickPP", [this] { OnClickPP(); });
  operation("WebsiteButtonPressed", [this] { WebsiteButtonPressed(); });
}

void MainMenu::start() {
  mainCamera().setAspect(engine::config().aspect);
  keepMusic();
  GameManager::skip = false;
  once = false;
  buttonShowing_ = played_ = false;
  if (UIButton* b = button->button()) b->onRefusedTap([this] { playEarly(); });
  previousPosition = packetParent->position();
  if (conveyerSound) conveyerSound->play();
  for (GameObject* w : wheel) menus::setAnimation(w, true);
  startSequence(arrive());
}

Task MainMenu::arrive() {
  co_await tweens().move(*character, kCharacterSpot, 1.5f);
  menus::setAnimation(character, true);
  sounds::effect(arrivalSound);
  co_await tweens().move(*title, kTitleSpot, 1.0f);
  // Set before the fade, so that playEarly() accepts a tap while the button is still fading in.
  buttonShowing_ = true;
  co_await tweens().fade(*button, 1.0f, 1.0f);
  menus::setLive(button, true);
}

void MainMenu::playEarly() {
  // Before it shows, a tap there is no tap on it.
  if (!buttonShowing_ || played_ || menus::isLive(button)) return;
  // Stop the tweens first: one still running would overwrite the places and the opacity set below.
  for (GameObject* o : {character, title, button}) tweens().kill(*o);
  character->setPosition(kCharacterSpot);
  title->setPosition(kTitleSpot);
  if (Sprite* s = button->sprite()) s->tint.a = 1;
  menus::setAnimation(character, true);
  menus::setLive(button, true);
  button->button()->click();
}

// The kept object may have been freed with a world that ended (a new run), so it is only
// trusted while the running world still keeps it.
void MainMenu::keepMusic() {
  const auto& kept = World::current().keptRoots();
  bool alive = std::any_of(kept.begin(), kept.end(), [](const auto& o) { return o.get() == bgMusic; });
  // Each entry brings its own music object, so the one kept from an earlier visit goes first, or
  // both would live on.
  if (bgMusic && alive) bgMusic->destroy();
  bgMusic = bgMusicInstance;
  bgMusic->keepAcrossLoads();
  if (auto* a = bgMusic->audio()) a->play();
}

void MainMenu::update() {
  if (once) return;
  auto* box = packetParent->boxCollider();
  auto* stop = stopper->boxCollider();
  if (!box || !stop || !box->bounds().intersects(stop->bounds())) return;
  // The boxes still overlap while the belt stands still, so without this flag each frame would
  // start another filling.
  once = true;
  runBelt(false);
  sounds::loop(machineSound);
  pour(true);
  startSequence(proceed());
}

// One round takes about 5 seconds: 2 of pouring, 1 until the art changes, 1 with the new art and 1
// of fading.
Task MainMenu::proceed() {
  co_await wait(2.0);
  pour(false);
  sounds::stopLoop();
  co_await wait(1.0);
  for (size_t i = 0; i < packets.size() && i < packetSprites.size(); ++i)
    if (auto* s = packets[i]->sprite()) s->art = packetSprites[i].path;
  co_await wait(1.0);
  // Exactly the first three fade, and then the show starts again.
  Tween* last = nullptr;
  // The fades run together and last equally long, so awaiting the last is enough; with no packets
  // there is nothing to await.
  for (size_t i = 0; i < std::min<size_t>(3, packets.size()); ++i) last = &tweens().fade(*packets[i], 0.0f, 1.0f);
  if (last) co_await *last;
  restartShow();
}

void MainMenu::restartShow() {
  // The packets must be away from the stopper when `once` is cleared, or the next update would
  // start a filling at once.
  packetParent->setPosition(previousPosition);
  for (size_t i = 0; i < packets.size() && i < packetSpriteR.size(); ++i)
    if (auto* s = packets[i]->sprite()) {
      s->art = packetSpriteR[i].path;
      // The fade left the packets at opacity 0; full white makes them visible again.
      s->tint = Color{1, 1, 1, 1};
    }
  runBelt(true);
  once = false;
}

void MainMenu::runBelt(bool on) {
  if (auto* c = conveyer->collider()) c->conveyorSpeed = on ? kBeltSpeed : 0.0f;
  if (conveyerSound) {
    if (on) conveyerSound->play();
    else conveyerSound->stop();
  }
  for (GameObject* w : wheel) menus::setAnimation(w, on);
}

void MainMenu::pour(bool on) {
  for (ParticleEmitter* ps : {potatoSticksPS, traingleChipsPS, potatoChipsPS}) {
    if (!ps) continue;
    if (on) ps->play();
    else ps->stop();
  }
}

void MainMenu::click() {
  played_ = true;
  for (GameObject* b : {button, ppbutton}) menus::setLive(b, false);
}

void MainMenu::OnClickPP() {
  // `opened` still holds the state before this press: false shows the panel and hides the three
  // buttons, true does the reverse.
  privacyPolicy->setActive(!opened);
  for (GameObject* o : {ppbutton, button, exit}) o->setActive(opened);
  opened = !opened;
}

void MainMenu::WebsiteButtonPressed() { ParentalGate::openLink(websiteLink); }
