#pragma once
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
class AdScreen : public ScreenLayer {
 public:
  explicit AdScreen(AdNetwork& network) : network_(network) {}
  void setScreen(Vec2 pixels) { aspect_ = pixels.y > 0 ? pixels.x / pixels.y : 1.5f; }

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
  Bounds bannerStrip(AdPosition position) const;
  Bounds bannerBadge(AdPosition position) const;

 private:
  float unit() const;
  Bounds onScreen(float cx, float cy, float w, float h) const;
  /// The height that keeps a line of text within `width`, at most `height`.
  float fitted(const std::string& s, float height, float width) const;
  std::shared_ptr<BannerSlot> bannerAt(Vec2 screen01) const;
  AdNetwork& network_;
  float aspect_ = 1.5f;
  bool pressedClose_ = false, pressedCard_ = false;
  std::weak_ptr<BannerSlot> pressedBanner_;
};

}  // namespace engine::adnet
