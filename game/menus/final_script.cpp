/*
 * Chains the ending through tween callbacks: the packets slide for a second, the buttons fade in
 * for another, and only then do the buttons take clicks.
 */
#include "game/menus/final_script.h"

#include "game/flow/game_manager.h"
#include "game/menus/menu_buttons.h"

using engine::Vec3;

void FinalScript::start() {
  engine::mainCamera().setAspect(1.5f);
  GameManager::showAds = true;
  GameManager::showBannerIfHidden();
  auto& tw = engine::tweens();
  Vec3 p1 = chipsPacket1->position(), p2 = chipsPacket2->position();
  tw.move(*chipsPacket1, {p1.x + kSlide, p1.y, 0}, 1.0f);
  // Both slides last equally long, so the end of this one stands for both.
  tw.move(*chipsPacket2, {p2.x - kSlide, p2.y, 0}, 1.0f).onComplete([this] {
    auto& fades = engine::tweens();
    fades.fade(*homeButton, 1.0f, 1.0f);
    fades.fade(*replayButton, 1.0f, 1.0f).onComplete([this] {
      menus::setLive(homeButton, true);
      menus::setLive(replayButton, true);
    });
  });
}
