#include "engine/adnet/ad_screen.h"

#include <cmath>
#include <cstdio>

#include "engine/adnet/ad_network.h"
#include "engine/core/log.h"

namespace engine::adnet {
namespace {

// Sizes are in a unit of the screen's short side (at most its height), so that an ad reads
// the same upright and sideways; each line of text then shrinks to the width it has.
constexpr float kBannerHeight = 0.085f;
constexpr float kCloseSize = 0.12f;
constexpr float kCardHeight = 0.8f;
constexpr float kBadgeHeight = 0.08f;
constexpr float kBadgeWidth = 2.6f;  // of its height: "Test Ad" with room to spare
constexpr float kVisitWidth = 3.4f;  // of its height: "Visit ad" with room to spare
const char* const kVisitWords = "Visit ad";
constexpr float kMargin = 0.06f;
// Comfortaa Bold's widest advance over the ads' texts is 0.58 em a character.
constexpr float kEmsPerChar = 0.6f;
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

// Layout works in screen heights across as well as down (x runs to aspect_), where a
// square is square; these put a box of that kind into normalised screen coordinates.
float AdScreen::unit() const { return std::fmin(1.0f, aspect_ / 1.1f); }

Bounds AdScreen::onScreen(float cx, float cy, float w, float h) const { return box(cx / aspect_, cy, w / aspect_, h); }

float AdScreen::fitted(const std::string& s, float height, float width) const {
  return std::fmin(height, width / (kEmsPerChar * float(s.size())));
}

Bounds AdScreen::bannerStrip(AdPosition position) const {
  float h = kBannerHeight * unit();
  return box(0.5f, position == AdPosition::Top ? h / 2 : 1 - h / 2, 1, h);
}

Bounds AdScreen::bannerBadge(AdPosition position) const {
  float u = unit(), h = kBannerHeight * u * 0.62f;
  return onScreen(0.02f * u + h * kBadgeWidth / 2, bannerStrip(position).center().y, h * kBadgeWidth, h);
}

Bounds AdScreen::card() const {
  // Sideways it takes most of the width; upright, nearly all of it.
  float u = unit(), w = std::fmax(0.72f * aspect_, std::fmin(0.92f * aspect_, 1.08f * u));
  return onScreen(aspect_ / 2, 0.5f, w, kCardHeight * u);
}

Bounds AdScreen::closeButton() const {
  float u = unit(), right = card().max.x * aspect_, top = card().min.y;
  return onScreen(right - 0.09f * u, top + 0.09f * u, kCloseSize * u, kCloseSize * u);
}

Bounds AdScreen::badge() const {
  float u = unit(), h = kBadgeHeight * u;
  return onScreen(card().min.x * aspect_ + 0.03f * u + h * kBadgeWidth / 2, card().min.y + 0.08f * u, h * kBadgeWidth,
                  h);
}

Bounds AdScreen::bannerVisit(AdPosition position) const {
  float u = unit(), h = kBannerHeight * u * 0.7f;
  return onScreen(aspect_ - 0.02f * u - h * kVisitWidth / 2, bannerStrip(position).center().y, h * kVisitWidth, h);
}

Bounds AdScreen::visitButton() const {
  float u = unit(), h = 0.085f * u;
  return onScreen(aspect_ / 2, card().max.y - 0.075f * u, h * kVisitWidth, h);
}

Vec2 AdScreen::keptClear() const {
  Vec2 kept;
  float shortSide = std::fmin(pixels_.x, pixels_.y);
  for (auto& slot : network_.banners()) {
    if (!slot->visible) continue;
    Bounds strip = bannerStrip(slot->position);
    float px = (strip.max.y - strip.min.y) * pixels_.y + kAdMargin * shortSide;
    float& side = slot->position == AdPosition::Top ? kept.x : kept.y;
    side = std::fmax(side, px);
  }
  return kept;
}

std::shared_ptr<BannerSlot> AdScreen::bannerAt(Vec2 p) const {
  for (auto& slot : network_.banners())
    if (slot->loaded && slot->visible && bannerStrip(slot->position).contains(p)) return slot;
  return nullptr;
}

bool AdScreen::takesAllInput() const { return network_.front() != nullptr && !asking_; }

bool AdScreen::catchesPointer(Vec2 p) const { return takesAllInput() || (!asking_ && bannerAt(p) != nullptr); }

void AdScreen::backPressed() { network_.closeFront(); }

void AdScreen::askToLeave(std::function<void()> leave) {
  if (!ask_) {
    Log::warn("an ad's way out asks a grown-up first, and nothing here asks: the game stays");
    return;
  }
  asking_ = true;
  ask_(std::move(leave), [this] { asking_ = false; });
}

void AdScreen::pointer(bool down, Vec2 p) {
  // A little slack around the close button: small fingers.
  Bounds close = closeButton();
  Vec2 grow = (close.max - close.min) * 0.25f;
  close.min = close.min - grow;
  close.max = close.max + grow;
  if (down) {
    pressedClose_ = takesAllInput() && close.contains(p);
    pressedVisit_ = takesAllInput() && !pressedClose_ && visitButton().contains(p);
    auto slot = takesAllInput() ? nullptr : bannerAt(p);
    pressedBanner_ = slot && bannerVisit(slot->position).contains(p) ? slot : nullptr;
    return;
  }
  // Elsewhere on an ad a tap does nothing.
  if (network_.front()) {
    if (pressedClose_ && close.contains(p)) {
      network_.closeFront();
    } else if (pressedVisit_ && visitButton().contains(p)) {
      askToLeave([this] {
        if (const FrontAd* ad = network_.front(); ad && ad->leftApplication) network_.post(ad->leftApplication);
      });
    }
  } else if (auto slot = pressedBanner_.lock();
             slot && bannerAt(p) == slot && bannerVisit(slot->position).contains(p)) {
    std::weak_ptr<BannerSlot> which = slot;
    askToLeave([which] {
      if (auto s = which.lock(); s && s->clicked) s->clicked();
    });
  }
  pressedClose_ = pressedVisit_ = false;
  pressedBanner_.reset();
}

void AdScreen::draw(std::vector<DrawItem>& out) const {
  // A line centred on (x, y), x in screen heights.
  auto text = [&](float x, float y, float h, const std::string& s, Color c) {
    DrawItem& it = out.emplace_back();
    it.kind = DrawItem::Kind::Text;
    it.text = s;
    it.xf = {h / aspect_, 0, 0, h, x / aspect_, y};
    it.color = c;
  };
  auto marking = [&](const Bounds& b) {
    panel(out, b, kYellow, 0.3f);
    text(b.center().x * aspect_, b.center().y, (b.max.y - b.min.y) * 0.6f, "Test Ad", kInk);
  };
  // The way out: a dark pill with an arrow, unlike anything of the game's.
  auto visit = [&](const Bounds& b) {
    panel(out, b, kInk, 0.5f);
    text(b.center().x * aspect_, b.center().y, (b.max.y - b.min.y) * 0.5f, std::string(kVisitWords) + " >", kWhite);
  };
  float u = unit();

  for (auto& slot : network_.banners()) {
    if (!slot->loaded || !slot->visible) continue;
    Bounds strip = bannerStrip(slot->position), mark = bannerBadge(slot->position);
    float h = strip.max.y - strip.min.y, cy = strip.center().y;
    panel(out, strip, kInk, 0);
    panel(out, box(0.5f, cy, 1, h * 0.86f), kCream, 0);
    marking(mark);
    Bounds way = bannerVisit(slot->position);
    visit(way);
    // The words take the rest of the strip, between the marking and the way out.
    float left = mark.max.x * aspect_ + 0.03f * u, right = way.min.x * aspect_ - 0.03f * u;
    const std::string words = "Test banner: a pretend ad";
    text((left + right) / 2, cy, fitted(words, h * 0.42f, right - left), words, kInk);
  }

  const FrontAd* ad = network_.front();
  if (!ad || asking_) return;
  panel(out, box(0.5f, 0.5f, 1, 1), {kInk.r, kInk.g, kInk.b, 0.92f}, 0);
  Bounds c = card();
  bool rewarded = ad->kind == AdKind::Rewarded;
  panel(out, c, rewarded ? kCream : kSky, 0.08f);
  marking(badge());
  float cx = aspect_ / 2, width = (c.max.x - c.min.x) * aspect_ - 2 * kMargin * u;
  auto line = [&](float dy, float h, const std::string& s, Color col) {
    text(cx, 0.5f + dy * u, fitted(s, h * u, width), s, col);
  };
  line(-0.12f, 0.08f, "This is a test ad", kInk);
  if (rewarded) {
    line(0, 0.05f, "Watch to the end for your reward", kInk);
    char words[32];
    if (ad->earned) std::snprintf(words, sizeof words, "Reward earned!");
    else std::snprintf(words, sizeof words, "Reward in %d", int(std::ceil(ad->secondsLeft())));
    line(0.12f, 0.065f, words, ad->earned ? kDarkGreen : kInk);
    float barW = std::fmin(0.5f * u, width);
    panel(out, onScreen(cx, 0.5f + 0.24f * u, barW, 0.04f * u), kInk, 0.5f);
    float done = ad->countdown > 0 ? std::fmin(1.0f, ad->shownFor / ad->countdown) : 1.0f;
    if (done > 0) panel(out, onScreen(cx, 0.5f + 0.24f * u, barW - 0.02f * u, 0.025f * u), kGreen, 0.5f, done);
  } else {
    line(0.02f, 0.05f, "Tap X to go back to the game", kInk);
  }
  visit(visitButton());
  Bounds x = closeButton();
  panel(out, x, kInk, 0.5f);
  Vec2 inner = (x.max - x.min) * 0.84f;
  panel(out, box(x.center().x, x.center().y, inner.x, inner.y), kRed, 0.5f);
  text(x.center().x * aspect_, x.center().y, kCloseSize * u * 0.55f, "X", kWhite);
}

}  // namespace engine::adnet
