#pragma once
#include "engine/script_api.h"
#include "game/parents/back_key_layer.h"

/// The shelf of the nine packets a child can make (three chips styles, three flavours): a
/// packet made stands in its place, a place not yet filled shows a grey outline of its
/// packet, and the whole shelf turns gold once all nine are there. On the main menu it is
/// a pop-up (its close button and the back key close it); the final scene shows it in the
/// scene and flies the packet just made onto it.
class Shelf : public engine::Script, public BackKeyLayer {
 public:
  static constexpr int kStyles = 3, kFlavours = 3;
  SPUD_LIST_SIZES({"slots", 9}, {"badges", 9}, {"packetArt", 3}, {"outlineArt", 3}, {"flavourArt", 3});
  /// Over the whole screen behind the pop-up.
  SPUD_FIELD(engine::GameObject*, veil);
  SPUD_FIELD(engine::GameObject*, board);
  /// A place for each packet, style by style (rows), flavour by flavour (columns).
  SPUD_FIELD(std::vector<engine::GameObject*>, slots);
  /// Each place's flavour mark, grey until the packet is made.
  SPUD_FIELD(std::vector<engine::GameObject*>, badges);
  SPUD_FIELD(engine::GameObject*, closeButton);
  /// The packet just made, on its way to its place, and its flavour mark.
  SPUD_FIELD(engine::GameObject*, flyer);
  SPUD_FIELD(engine::GameObject*, flyerBadge);
  SPUD_FIELD(std::vector<engine::ArtRef>, packetArt);
  SPUD_FIELD(std::vector<engine::ArtRef>, outlineArt);
  SPUD_FIELD(std::vector<engine::ArtRef>, flavourArt);
  SPUD_FIELD(engine::ArtRef, woodArt);
  SPUD_FIELD(engine::ArtRef, goldArt);
  /// The big celebration when the ninth packet arrives.
  SPUD_FIELD(engine::ParticleEmitter*, celebration);
  SPUD_FIELD(engine::SoundClip, celebrationSound);
  SPUD_FIELD(engine::SoundClip, landSound);

  static constexpr float kFlight = 1.2f;

  Shelf();
  /// Hidden at creation, before any scene script starts and asks for it.
  void init() override;
  void onDestroy() override;
  bool takesAllInput() const override { return isOpen(); }
  void backPressed() override { Close(); }

  void Open();
  void Close();
  bool isOpen() const { return veil->activeInTree(); }

  /// Shows the shelf in the scene, its board centred at `at` at `scale`, without the
  /// pop-up's veil.
  void showInScene(engine::Vec2 at, float scale);
  /// Puts a packet made on the stored shelf.
  static void store(int style, int flavour);
  /// Flies the packet just made (stored already) from `from` onto its place with a cheer;
  /// the first time all nine are there is celebrated big.
  engine::Task receive(int style, int flavour, engine::Vec2 from);

  /// Whether the stored shelf holds this packet.
  static bool holds(int style, int flavour);
  /// How many packets the stored shelf holds.
  static int count();
  static bool gold();
  /// The bit of a packet in the stored shelf.
  static int bitOf(int style, int flavour) { return 1 << (style * kFlavours + flavour); }

 private:
  void refresh();
  void showPlace(int place, bool made);
};
