#pragma once
#include "engine/script_api.h"
#include "game/menus/shelf.h"

/// The final scene: the packet just made slides in, flies onto the shelf with a cheer
/// (the ninth one to a big celebration), then home and replay fade in.
class FinalScript : public engine::Script {
 public:
  /// The packet made, in the chips style chosen, with its flavour's mark.
  SPUD_FIELD(engine::GameObject*, packet);
  SPUD_FIELD(engine::GameObject*, packetBadge);
  SPUD_LIST_SIZES({"packetArt", 3}, {"flavourArt", 3});
  SPUD_FIELD(std::vector<engine::ArtRef>, packetArt);
  SPUD_FIELD(std::vector<engine::ArtRef>, flavourArt);
  SPUD_FIELD(Shelf*, shelf);
  SPUD_FIELD(engine::Vec2, shelfSpot);
  /// The shelf's size here, between the title and the buttons.
  SPUD_FIELD(float, shelfScale);
  SPUD_FIELD(engine::GameObject*, homeButton);
  SPUD_FIELD(engine::GameObject*, replayButton);

  /// How far the packet slides in, in world units.
  static constexpr float kSlide = 3.8f;

  void start() override;

 private:
  engine::Task show();
};
