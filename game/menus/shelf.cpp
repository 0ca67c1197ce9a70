/*
 * Keeps the packets made as bits of one stored number and paints the board from it, as a pop-up or
 * inside a scene. For a new packet, call showInScene before store and receive after it:
 * showInScene paints the stored bits, so storing first would fill the place before the flight.
 * receive only reads the packet bits, to decide on the gold celebration.
 */
#include "game/menus/shelf.h"

#include <bit>

#include "game/audio/sound_manager.h"
#include "game/parents/settings.h"

using namespace engine;

namespace {
// Nine places give (1 << 9) - 1 = 511, the stored number when no packet is missing.
constexpr int kAll = (1 << (Shelf::kStyles * Shelf::kFlavours)) - 1;
constexpr Color kGrey{0.62f, 0.65f, 0.67f, 0.55f};

// The shelf's sounds are optional in its part file.
void effectIfSet(const SoundClip& clip) {
  if (!clip.path.empty()) sounds::effect(clip);
}
}  // namespace

Shelf::Shelf() {
  operation("Open", [this] { Open(); });
  operation("Close", [this] { Close(); });
}

// Style 2, flavour 1 is bit 2 * 3 + 1 = 7, so the stored number must contain 128.
bool Shelf::holds(int style, int flavour) { return (Settings::kept(Kept::Shelf) & bitOf(style, flavour)) != 0; }
int Shelf::count() { return std::popcount(unsigned(Settings::kept(Kept::Shelf))); }
bool Shelf::gold() { return Settings::kept(Kept::ShelfGold) == 1; }

void Shelf::init() {
  veil->setActive(false);
  board->setActive(false);
  closeButton->setActive(false);
  flyer->setActive(false);
  if (auto* b = closeButton->button()) b->onClick([this] { Close(); });
  // The layer stays registered while the pop-up is hidden; it takes the back key only while the
  // veil is active.
  World::current().addScreenLayer(this);
}

void Shelf::onDestroy() { World::current().removeScreenLayer(this); }

void Shelf::refresh() {
  board->uiImage()->art = gold() ? goldArt.path : woodArt.path;
  for (int s = 0; s < kStyles; ++s)
    for (int f = 0; f < kFlavours; ++f) showPlace(s * kFlavours + f, holds(s, f));
}

void Shelf::showPlace(int place, bool made) {
  // Place 5 splits into style 5 / 3 = 1 and flavour 5 % 3 = 2.
  size_t p = size_t(place), style = p / kFlavours, flavour = p % kFlavours;
  slots[p]->uiImage()->art = made ? packetArt[style].path : outlineArt[style].path;
  badges[p]->uiImage()->art = flavourArt[flavour].path;
  badges[p]->uiImage()->color = made ? Color{1, 1, 1, 1} : kGrey;
}

void Shelf::Open() {
  if (World::current().leaving()) return;
  refresh();
  veil->setActive(true);
  board->setActive(true);
  closeButton->setActive(true);
  Log::info("shelf: " + std::to_string(count()) + " of 9 packets");
}

void Shelf::Close() {
  veil->setActive(false);
  board->setActive(false);
  closeButton->setActive(false);
}

void Shelf::showInScene(Vec2 at, float scale) {
  // The veil is left alone, so showing the board here does not make isOpen true or claim the back
  // key.
  refresh();
  board->setPosition({at.x, at.y, 0});
  board->setLocalScale({scale, scale});
  board->setActive(true);
}

void Shelf::store(int style, int flavour) {
  if (style < 0 || style >= kStyles || flavour < 0 || flavour >= kFlavours) return;
  // Storing a packet twice sets the same bit again and leaves the count unchanged.
  Settings::keep(Kept::Shelf, Settings::kept(Kept::Shelf) | bitOf(style, flavour));
  Log::info("shelf: packet of style " + std::to_string(style) + ", flavour " + std::to_string(flavour) + " (" +
            std::to_string(count()) + " of 9)");
}

Task Shelf::receive(int style, int flavour, Vec2 from) {
  if (style < 0 || style >= kStyles || flavour < 0 || flavour >= kFlavours) co_return;
  int place = style * kFlavours + flavour;
  // The place shows what it showed before (showInScene) until the packet lands on it.
  flyer->uiImage()->art = packetArt[size_t(style)].path;
  flyerBadge->uiImage()->art = flavourArt[size_t(flavour)].path;
  flyer->setPosition({from.x, from.y, 0});
  flyer->setLocalScale({1.8f, 1.8f});
  flyer->setActive(true);
  Vec3 target = slots[size_t(place)]->position();
  // Only the move is awaited; the scale change has the same length, so the flyer reaches the
  // board's size as it lands.
  tweens().scale(*flyer, board->localScale(), kFlight);
  co_await tweens().move(*flyer, target, kFlight);
  flyer->setActive(false);
  showPlace(place, true);
  effectIfSet(landSound);
  sounds::cheer();

  if (Settings::kept(Kept::Shelf) == kAll && !gold()) {
    // Stored before the pause, so leaving the scene during the wait does not bring the celebration
    // back next time.
    Settings::keep(Kept::ShelfGold, 1);
    Log::info("shelf: all nine packets made");
    co_await wait(0.6f);
    board->uiImage()->art = goldArt.path;
    celebration->play();
    effectIfSet(celebrationSound);
  }
}
