#include "engine/adnet/ad_screen.h"

#include <cmath>
#include <cstdio>

#include "engine/adnet/ad_network.h"

namespace engine::adnet {
namespace {

constexpr float kBannerHeight = 0.085f;
constexpr float kCloseSize = 0.12f;
const Color kInk{0.23f, 0.16f, 0.1f, 1};
const Color kCream{1.0f, 0.965f, 0.863f, 1};
const Color kYellow{1.0f, 0.824f, 0.247f, 1};
const Color kSky{0.624f, 0.863f, 1.0f, 1};
const Color kRed{0.898f, 0.325f, 0.239f, 1};
const Color kGreen{0.361f, 0.812f, 0.42f, 1};
const Color kDarkGreen{0.306f, 0.604f, 0.235f, 1};
const Color kWhite{1, 1, 1, 1};

Bounds box(float cx, float cy, float w, float h) {
  Bounds b;
  b.add({cx - w / 2, cy - h / 2});
  b.add({cx + w / 2, cy + h / 2});
  return b;
}

void panel(std::vector<DrawItem>& out, const Bounds& b, Color c, float corner, float fill = 1) {
  DrawItem& it = out.emplace_back();
  it.kind = DrawItem::Kind::Panel;
  Vec2 m = b.center(), s = b.max - b.min;
  it.xf = {s.x, 0, 0, s.y, m.x, m.y};
  it.color = c;
  it.corner = corner;
  it.fill = fill;
}

}  // namespace

Bounds AdScreen::bannerStrip(AdPosition position) const {
  float cy = position == AdPosition::Top ? kBannerHeight / 2 : 1 - kBannerHeight / 2;
  return box(0.5f, cy, 1, kBannerHeight);
}

Bounds AdScreen::card() const { return box(0.5f, 0.5f, 0.72f, 0.8f); }

Bounds AdScreen::closeButton() const {
  Bounds c = card();
  float w = kCloseSize / aspect_;
  return box(c.max.x - w * 0.75f, c.min.y + kCloseSize * 0.75f, w, kCloseSize);
}

std::shared_ptr<BannerSlot> AdScreen::bannerAt(Vec2 p) const {
  for (auto& slot : network_.banners())
    if (slot->loaded && slot->visible && bannerStrip(slot->position).contains(p)) return slot;
  return nullptr;
}

bool AdScreen::takesAllInput() const { return network_.front() != nullptr; }

bool AdScreen::catchesPointer(Vec2 p) const { return takesAllInput() || bannerAt(p) != nullptr; }

void AdScreen::backPressed() { network_.closeFront(); }

void AdScreen::pointer(bool down, Vec2 p) {
  // A little slack around the close button: small fingers.
  Bounds close = closeButton();
  Vec2 grow = (close.max - close.min) * 0.25f;
  close.min = close.min - grow;
  close.max = close.max + grow;
  if (down) {
    pressedClose_ = takesAllInput() && close.contains(p);
    pressedCard_ = takesAllInput() && !pressedClose_ && card().contains(p);
    pressedBanner_ = takesAllInput() ? std::shared_ptr<BannerSlot>() : bannerAt(p);
    return;
  }
  if (const FrontAd* ad = network_.front()) {
    if (pressedClose_ && close.contains(p)) {
      network_.closeFront();
    } else if (pressedCard_ && card().contains(p) && ad->leftApplication) {
      network_.post(ad->leftApplication);
    }
  } else if (auto slot = pressedBanner_.lock(); slot && bannerAt(p) == slot && slot->clicked) {
    slot->clicked();
  }
  pressedClose_ = pressedCard_ = false;
  pressedBanner_.reset();
}

void AdScreen::draw(std::vector<DrawItem>& out) const {
  auto text = [&](Vec2 at, float h, const std::string& s, Color c) {
    DrawItem& it = out.emplace_back();
    it.kind = DrawItem::Kind::Text;
    it.text = s;
    it.xf = {h / aspect_, 0, 0, h, at.x, at.y};
    it.color = c;
  };
  auto badge = [&](Vec2 at, float h) {
    panel(out, box(at.x, at.y, h * 2.6f / aspect_, h), kYellow, 0.3f);
    text(at, h * 0.6f, "Test Ad", kInk);
  };

  for (auto& slot : network_.banners()) {
    if (!slot->loaded || !slot->visible) continue;
    Bounds strip = bannerStrip(slot->position);
    panel(out, strip, kInk, 0);
    panel(out, box(0.5f, strip.center().y, 1, kBannerHeight * 0.86f), kCream, 0);
    float h = kBannerHeight * 0.62f;
    badge({0.02f + h * 1.3f / aspect_, strip.center().y}, h);
    text({0.55f, strip.center().y}, kBannerHeight * 0.42f, "Test banner: a pretend ad", kInk);
  }

  const FrontAd* ad = network_.front();
  if (!ad) return;
  panel(out, box(0.5f, 0.5f, 1, 1), {kInk.r, kInk.g, kInk.b, 0.92f}, 0);
  Bounds c = card();
  bool rewarded = ad->kind == AdKind::Rewarded;
  panel(out, c, rewarded ? kCream : kSky, 0.08f);
  badge({c.min.x + 0.16f / aspect_ + 0.03f, c.min.y + 0.08f}, 0.08f);
  text({0.5f, 0.38f}, 0.08f, "This is a test ad", kInk);
  if (rewarded) {
    text({0.5f, 0.5f}, 0.05f, "Watch to the end for your reward", kInk);
    char line[32];
    if (ad->earned) std::snprintf(line, sizeof line, "Reward earned!");
    else std::snprintf(line, sizeof line, "Reward in %d", int(std::ceil(ad->secondsLeft())));
    text({0.5f, 0.62f}, 0.065f, line, ad->earned ? kDarkGreen : kInk);
    Bounds bar = box(0.5f, 0.74f, 0.5f, 0.04f);
    panel(out, bar, kInk, 0.5f);
    float done = ad->countdown > 0 ? std::fmin(1.0f, ad->shownFor / ad->countdown) : 1.0f;
    if (done > 0) panel(out, box(0.5f, 0.74f, 0.48f, 0.025f), kGreen, 0.5f, done);
  } else {
    text({0.5f, 0.52f}, 0.05f, "Tap X to go back to the game", kInk);
  }
  Bounds x = closeButton();
  panel(out, x, kInk, 0.5f);
  Vec2 inner = (x.max - x.min) * 0.84f;
  panel(out, box(x.center().x, x.center().y, inner.x, inner.y), kRed, 0.5f);
  text(x.center(), kCloseSize * 0.55f, "X", kWhite);
}

}  // namespace engine::adnet
