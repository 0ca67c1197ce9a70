/*
 * Ends a run by showing the packet that the choices kept in two statics describe. start() puts up
 * the shelf, dresses the packet and stores it; show() then slides it in, hands it to the shelf and
 * brings in the buttons.
 */
#include "game/menus/final_script.h"

#include "game/flow/factory_run.h"
#include "game/flow/game_manager.h"
#include "game/menus/menu_buttons.h"
#include "game/menus/select_chips.h"
#include "game/stations/frying/fry_chips_and_add_flavour.h"

using engine::Vec3;

namespace {
// Falls back to 0 outside 0..n-1: with n = 3, 2 stays 2, while 3 and -1 become 0.
int inRange(int v, int n) { return v >= 0 && v < n ? v : 0; }
}  // namespace

void FinalScript::start() {
  engine::mainCamera().setAspect(engine::config().aspect);
  GameManager::showAds = true;
  GameManager::showBannerIfHidden();
  factory_run::finished();
  // The shelf as it was; the packet is stored at once and shown once it has landed.
  shelf->showInScene(shelfSpot, shelfScale);
  int style = inRange(SelectChips::choice, Shelf::kStyles);
  int flavour = inRange(FryChipsAndAddFlavour::flavourChoice, Shelf::kFlavours);
  packet->sprite()->art = packetArt[size_t(style)].path;
  packetBadge->sprite()->art = flavourArt[size_t(flavour)].path;
  Shelf::store(style, flavour);
  startSequence(show());
}

engine::Task FinalScript::show() {
  Vec3 p = packet->position();
  co_await engine::tweens().move(*packet, {p.x + kSlide, p.y, 0}, 1.0f);
  packet->setActive(false);
  // Not awaited, so the buttons fade in while the shelf receives the packet.
  startSequence(shelf->receive(inRange(SelectChips::choice, Shelf::kStyles),
                               inRange(FryChipsAndAddFlavour::flavourChoice, Shelf::kFlavours),
                               packet->position().xy()));
  engine::tweens().fade(*homeButton, 1.0f, 1.0f);
  // Both fades start together and last a second, so waiting for this one covers both.
  co_await engine::tweens().fade(*replayButton, 1.0f, 1.0f);
  menus::setLive(homeButton, true);
  menus::setLive(replayButton, true);
}
