#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/screen_layer.h"

namespace engine::adnet {

class AdNetwork;
struct BannerSlot;
enum class AdPosition;

/// Draws the network's ads over the game as clearly marked, child-friendly test ads (a
/// banner strip, a full-screen card with a close button that is there at once, and a
/// reward countdown) and takes the pointer on them. Geometry is in normalised screen
/// coordinates, 0..1, y down; the screen's size in pixels keeps round things round.
///
/// An ad leaves the game only through its own marked "Visit" button, and only once the
/// game's question before leaving lets it; its close button is its only other live part.
class AdScreen : public ScreenLayer {
 public:
  /// Asks before an ad takes the player out: runs `leave` if they may go, and `done` once
  /// the asking is over either way (also when it is cut short).
  using Asker = std::function<void(std::function<void()> leave, std::function<void()> done)>;

  explicit AdScreen(AdNetwork& network) : network_(network) {}
  /// The screen's size in pixels, told every frame before the ads are drawn.
  void setScreen(Vec2 pixels) {
    pixels_ = pixels;
    aspect_ = pixels.y > 0 ? pixels.x / pixels.y : 1.5f;
  }
  /// Unset, no ad ever leaves the game. While it asks, the full-screen ad steps aside.
  void setAskBeforeLeaving(Asker ask) { ask_ = std::move(ask); }
  /// Pixels at the top and bottom of the screen kept clear of the game for the banners
  /// shown: each strip and its margin (see kAdMargin).
  Vec2 keptClear() const;

  bool catchesPointer(Vec2 screen01) const override;
  void pointer(bool down, Vec2 screen01) override;
  void draw(std::vector<DrawItem>& out) const override;
  bool takesAllInput() const override;
  void backPressed() override;

  /// The close button of the full-screen ad.
  Bounds closeButton() const;
  /// The card of the full-screen ad.
  Bounds card() const;
  /// The "Test Ad" marking of the full-screen ad.
  Bounds badge() const;
  /// The strip of the banner at that position, and its "Test Ad" marking.
  Bounds bannerStrip(AdPosition position) const;
  Bounds bannerBadge(AdPosition position) const;
  /// The way out of the full-screen ad, and of the banner at that position.
  Bounds visitButton() const;
  Bounds bannerVisit(AdPosition position) const;

 private:
  float unit() const;
  Bounds onScreen(float cx, float cy, float w, float h) const;
  /// The height that keeps a line of text within `width`, at most `height`.
  float fitted(const std::string& s, float height, float width) const;
  std::shared_ptr<BannerSlot> bannerAt(Vec2 screen01) const;
  void askToLeave(std::function<void()> leave);
  AdNetwork& network_;
  Asker ask_;
  Vec2 pixels_;
  float aspect_ = 1.5f;
  bool asking_ = false;
  bool pressedClose_ = false, pressedVisit_ = false;
  std::weak_ptr<BannerSlot> pressedBanner_;
};

/// The margin kept clear of the game's controls around a banner, as a share of the
/// screen's short side: 8 mm on the smallest phone the game is for (412 CSS px across,
/// where one CSS px is 1/160 inch: 8 mm is 50 px).
constexpr float kAdMargin = 50.0f / 412.0f;

}  // namespace engine::adnet
