#include "backends/sdl/sdl_renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/draw_diff.h"
#include "engine/scene/camera.h"

namespace sdl {
using engine::Affine;
using engine::DrawItem;

namespace {
Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color toSdl(const engine::Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
}  // namespace

namespace {
// The view and, on a screen of another shape, the scenery past it (as far as the widest
// and the tallest screens the art is made for); bars show beyond. The strips kept clear
// for ads are screen the scene would have filled: scenery goes on under them.
engine::Viewport bleedArea(const engine::Viewport& vp, engine::Vec2 screen, engine::Vec2 kept) {
  engine::Viewport a = vp;
  const float keptH = kept.x + kept.y;
  if (float w = std::min(screen.x, (vp.h + keptH) * engine::kWidestBleed); w > vp.w) {
    a.x = std::round((screen.x - w) * 0.5f);
    a.w = std::round(w);
  }
  // About the view's centre, which sits lower than the screen's under a banner.
  if (float h = std::min(screen.y, vp.w / engine::kTallestBleed + keptH); h > vp.h) {
    a.y = std::round(std::clamp(vp.y + (vp.h - h) * 0.5f, 0.0f, screen.y - h));
    a.h = std::round(h);
  }
  return a;
}

// Whether the unit square through `m` overlaps the rectangle (in pixels).
bool reaches(const Affine& m, const SDL_Rect& r) {
  const float hw = 0.5f * (std::abs(m.a) + std::abs(m.c)), hh = 0.5f * (std::abs(m.b) + std::abs(m.d));
  return m.tx + hw > float(r.x) && m.tx - hw < float(r.x + r.w) && m.ty + hh > float(r.y) &&
         m.ty - hh < float(r.y + r.h);
}

SDL_Rect toRect(const engine::Viewport& v) {
  return {int(std::lround(v.x)), int(std::lround(v.y)), int(std::lround(v.w)), int(std::lround(v.h))};
}

bool isSoftware(SDL_Renderer* r) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool present, SDL_Window* window)
    : renderer_(renderer),
      present_(present),
      software_(isSoftware(renderer)),
      window_(software_ ? window : nullptr),
      tracking_(window_ != nullptr),
      art_(renderer, software_),
      text_(renderer, software_) {}

engine::Vec2 SdlRenderer::screenSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {float(w), float(h)};
}

void SdlRenderer::quad(SDL_Texture* tex, const Affine& m, float x0, float x1, float y0, float y1, float u0, float u1,
                       float v0, float v1, const engine::Color& c) {
  SDL_Color col = toSdl(c);
  auto vert = [&](float x, float y, float u, float v) {
    engine::Vec2 p = m.apply({x, y});
    return SDL_Vertex{{p.x, p.y}, col, {u, v}};
  };
  SDL_Vertex v[4] = {vert(x0, y0, u0, v0), vert(x1, y0, u1, v0), vert(x1, y1, u1, v1), vert(x0, y1, u0, v1)};
  const bool upright = m.b == 0 && m.c == 0;
  bool blit = false;
  if (software_ && upright) {
    // An upright quad the texture's own size is a plain blit for SDL: snap it to whole
    // pixels (it is off by less than one) so that it is not scaled.
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    float w = std::abs(v[1].position.x - v[0].position.x), h = std::abs(v[2].position.y - v[1].position.y);
    float want = std::abs(u1 - u0) * float(tw), wantH = std::abs(v1 - v0) * float(th);
    if (std::abs(w - want) < 1.5f && std::abs(h - wantH) < 1.5f) {
      float mx = (v[0].position.x + v[2].position.x) * 0.5f, my = (v[0].position.y + v[2].position.y) * 0.5f;
      float left = std::round(mx - want * 0.5f), top = std::round(my - wantH * 0.5f);
      for (SDL_Vertex& p : v) {
        p.position.x = p.position.x < mx ? left : left + want;
        p.position.y = p.position.y < my ? top : top + wantH;
      }
      blit = u0 < u1 && v0 < v1;
    }
  }
  if (measuring_) {
    // SDL draws an upright quad as a rectangle copy, scaled unless it is a plain blit; a
    // turned one as triangles, each pixel sampled where it is whatever the clip.
    float l = std::min({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
    float r = std::max({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
    float t = std::min({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
    float b = std::max({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
    const SDL_FPoint &p0 = v[0].position, &p1 = v[1].position, &p2 = v[2].position, &p3 = v[3].position;
    const bool aligned = upright || (p0.x == p3.x && p1.x == p2.x && p0.y == p1.y && p2.y == p3.y) ||
                         (p0.y == p3.y && p1.y == p2.y && p0.x == p1.x && p2.x == p3.x);
    note(l, t, r, b, aligned && !blit);
    return;
  }
  if (clipEmpty_) return;
  // Opaque art under an opaque tint replaces what is below: no need to read it back.
  SDL_BlendMode want = col.a == 255 && art_.opaque(tex) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, have;
  if (SDL_GetTextureBlendMode(tex, &have) == 0 && have != want) SDL_SetTextureBlendMode(tex, want);
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
}

bool SdlRenderer::turnOf(const DrawItem& item, Affine& m, float pxW, float pxH, bool& flip, int& turn, int& alpha) {
  constexpr float kMaxEdge = 256;
  if (std::max(pxW, pxH) > kMaxEdge) return false;
  flip = item.flipY;
  // Mirrored, it is the same quad flipped, its y axis the other way.
  if (m.a * m.d - m.b * m.c > 0) {
    flip = !flip;
    m.c = -m.c;
    m.d = -m.d;
  }
  // Sheared art keeps the general path.
  if (std::abs(m.a * m.c + m.b * m.d) > 0.01f * pxW * pxH) return false;
  float degrees = engine::radToDeg(std::atan2(m.b, m.a));
  turn = int(std::lround(degrees * float(ArtCache::kTurnSteps) / 360.0f));
  // A faded blit is slow too: the fade goes into the texture (particles fade all the time).
  alpha = int(std::lround(std::clamp(item.color.a, 0.0f, 1.0f) * float(ArtCache::kAlphaSteps)));
  return turn % ArtCache::kTurnSteps != 0 || flip || alpha != ArtCache::kAlphaSteps;
}

bool SdlRenderer::blitTurned(const DrawItem& item, Affine m, float pxW, float pxH) {
  bool flip;
  int turn, alpha;
  if (!turnOf(item, m, pxW, pxH, flip, turn, alpha)) return false;
  SDL_Texture* t = art_.turnedArt(item.art, pxW, pxH, flip, turn, alpha);
  if (!t) return false;
  int w = 0, h = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  engine::Color tint = item.color;
  tint.a = 1;
  quad(t, Affine{float(w), 0, 0, float(h), m.tx, m.ty}, -0.5f, 0.5f, -0.5f, 0.5f, 0, 1, 0, 1, tint);
  return true;
}

void SdlRenderer::want(const DrawItem& item, const Affine& toPx, bool yDown) {
  if (item.kind != DrawItem::Kind::Art && item.kind != DrawItem::Kind::Particle) return;
  Affine m = toPx * item.xf;
  float pxW = std::hypot(m.a, m.b), pxH = std::hypot(m.c, m.d), fill = std::clamp(item.fill, 0.0f, 1.0f);
  if (pxW < 0.25f || pxH < 0.25f || fill <= 0 || item.color.a <= 0) return;
  ArtCache::Wanted w{&item.art, pxW, pxH};
  w.turned = software_ && !yDown && fill >= 1 && turnOf(item, m, pxW, pxH, w.flipped, w.turn, w.alpha);
  wanted_.push_back(w);
}

void SdlRenderer::drawItem(const DrawItem& item, const Affine& toPx, bool yDown) {
  Affine m = toPx * item.xf;
  float pxW = std::hypot(m.a, m.b), pxH = std::hypot(m.c, m.d);
  float fill = std::clamp(item.fill, 0.0f, 1.0f);
  if (pxW < 0.25f || pxH < 0.25f || fill <= 0 || item.color.a <= 0) return;
  // The top of a picture is +y in the world and -y on the screen.
  float top = yDown ? -0.5f : 0.5f;
  float v0 = item.flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
  switch (item.kind) {
    case DrawItem::Kind::Art:
    case DrawItem::Kind::Particle:
      if (software_ && !yDown && fill >= 1 && blitTurned(item, m, pxW, pxH)) break;
      if (SDL_Texture* t = art_.art(item.art, pxW, pxH))
        quad(t, m, -0.5f, -0.5f + fill, top, -top, 0, fill, v0, v1, item.color);
      else if (SDL_Texture* p = art_.placeholder(pxW, pxH))
        quad(p, m, -0.5f, -0.5f + fill, top, -top, 0, fill, 0, 1, {1, 1, 1, item.color.a});
      break;
    case DrawItem::Kind::Panel:
      if (SDL_Texture* t = art_.panel(pxW, pxH, item.corner))
        quad(t, m, -0.5f, -0.5f + fill, top, -top, 0, fill, v0, v1, item.color);
      break;
    case DrawItem::Kind::Text: {
      if (item.text.empty()) break;
      TextCache::Line l = text_.line(item.text, pxH);
      if (!l.texture) break;
      // The unit square's height is the font's em; the line keeps its own proportions.
      float em = float(text_.em(pxH));
      float hw = l.w / em * 0.5f, hh = l.h / em * 0.5f;
      float t = yDown ? -hh : hh;
      quad(l.texture, m, -hw, hw, t, -t, 0, 1, 0, 1, item.color);
      break;
    }
  }
}

void SdlRenderer::bleed(const DrawItem& item, const Affine& toPx, const engine::Viewport& view,
                        const engine::Viewport& area) {
  if (item.kind != DrawItem::Kind::Art || item.color.a <= 0) return;
  Affine m = toPx * item.xf;
  if (std::abs(m.b) > 1e-3f || std::abs(m.c) > 1e-3f) return;  // upright scenery only
  const float w = std::abs(m.a), h = std::abs(m.d), near = 2;
  const float left = m.tx - w / 2, right = m.tx + w / 2, top = m.ty - h / 2, bottom = m.ty + h / 2;
  const float aRight = area.x + area.w, aBottom = area.y + area.h;
  // Only scenery across the whole view is stretched on (sky, ground, wall); a truck or a
  // belt that runs off one side is drawn past the view as it is.
  const bool across = left <= view.x + near && right >= view.x + view.w - near;
  const bool down = top <= view.y + near && bottom >= view.y + view.h - near;
  const bool l = across && area.x < left, r = across && right < aRight;
  const bool t = down && area.y < top, b = down && bottom < aBottom;
  if (!(l || r || t || b)) return;
  SDL_Texture* tex = art_.art(item.art, w, h);
  if (!tex) return;
  int tw = 1, th = 1;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  // Edge texels, on the side of the screen each shows on: [a, b] in texture coordinates
  // (a texel wide: a span of none draws nothing in the software renderer).
  const float du = 1.0f / float(tw), dv = 1.0f / float(th);
  struct Span {
    float a, b;
  };
  // The second texel in: the outermost one is blended with the transparency past the art.
  const Span first{du, 2 * du}, last{1 - 2 * du, 1 - du}, head{dv, 2 * dv}, foot{1 - 2 * dv, 1 - dv};
  const Span uL = m.a > 0 ? first : last, uR = m.a > 0 ? last : first;
  const bool topIsV0 = (m.d < 0) != item.flipY;  // the picture's top row is the texture's first
  const Span vT = topIsV0 ? head : foot, vB = topIsV0 ? foot : head;
  const Span uAll{0, 1}, vAll = topIsV0 ? Span{0, 1} : Span{1, 0};
  const Affine px{1, 0, 0, 1, 0, 0};
  // On whole pixels: SDL's software renderer cuts a copy's place and size down to them, and
  // a strip to the screen's edge would leave its last column or row unpainted. There each
  // strip is stretched once on a texture of its own, so that it can be redrawn in part.
  auto strip = [&](float x0, float x1, float y0, float y1, Span u, Span v) {
    x0 = std::round(x0), x1 = std::round(x1), y0 = std::round(y0), y1 = std::round(y1);
    const float uv[4] = {u.a, u.b, v.a, v.b};
    SDL_Texture* part =
        software_ && x1 > x0 && y1 > y0 ? art_.stretchedPart(item.art, tex, uv, int(x1 - x0), int(y1 - y0)) : nullptr;
    if (part) quad(part, px, x0, x1, y0, y1, 0, 1, 0, 1, item.color);
    else quad(tex, px, x0, x1, y0, y1, u.a, u.b, v.a, v.b, item.color);
  };
  // A little under the art's own edge, whose outermost pixels are half see-through.
  const float in = 2;
  if (l) strip(area.x, left + in, top, bottom, uL, vAll);
  if (r) strip(right - in, aRight, top, bottom, uR, vAll);
  if (t) strip(left, right, area.y, top + in, m.a > 0 ? uAll : Span{1, 0}, vT);
  if (b) strip(left, right, bottom - in, aBottom, m.a > 0 ? uAll : Span{1, 0}, vB);
  if (l && t) strip(area.x, left + in, area.y, top + in, uL, vT);
  if (r && t) strip(right - in, aRight, area.y, top + in, uR, vT);
  if (l && b) strip(area.x, left + in, bottom - in, aBottom, uL, vB);
  if (r && b) strip(right - in, aRight, bottom - in, aBottom, uR, vB);
}

void SdlRenderer::lostTextures() {
  art_.clear();
  text_.clear();
  lost_ = true;
}

SDL_Texture* SdlRenderer::cover(const DrawItem& item, const Affine& m, const SDL_Rect& view, SDL_Rect& out) {
  // Upright, unflipped, whole and untinted in alpha: the simple art a backdrop is.
  if (item.kind != DrawItem::Kind::Art || item.flipY || item.fill < 1 || item.color.a < 1) return nullptr;
  if (m.b != 0 || m.c != 0 || m.a <= 0 || m.d >= 0) return nullptr;
  float left = m.tx - 0.5f * m.a, right = m.tx + 0.5f * m.a, top = m.ty + 0.5f * m.d, bottom = m.ty - 0.5f * m.d;
  // Within a pixel of the view's edges it is stretched to them (the clip trims the rest),
  // so that no row of the view is left unpainted.
  constexpr float kSlack = 1.0f;
  if (left > float(view.x) + kSlack || top > float(view.y) + kSlack || right < float(view.x + view.w) - kSlack ||
      bottom < float(view.y + view.h) - kSlack)
    return nullptr;
  int x0 = std::min(view.x, int(std::floor(left))), y0 = std::min(view.y, int(std::floor(top)));
  int x1 = std::max(view.x + view.w, int(std::ceil(right))), y1 = std::max(view.y + view.h, int(std::ceil(bottom)));
  out = {x0, y0, x1 - x0, y1 - y0};
  // SDL's software renderer blits a picture at its own size many times faster than it
  // scales one, and can redraw any part of it alike: there it is made at the size it covers.
  SDL_Texture* t = software_ ? art_.art(item.art, float(out.w), float(out.h)) : art_.art(item.art, m.a, -m.d);
  return t && art_.opaque(t) ? t : nullptr;
}

struct SdlRenderer::Layout {
  engine::Vec2 size;
  engine::Viewport vp, area;
  SDL_Rect clip, wide;
  Affine world, screen;
  /// The opaque picture that covers the view, drawn first in place of all before it.
  SDL_Texture* backdrop = nullptr;
  size_t first = 0;
  SDL_Rect at{0, 0, 0, 0};
};

SdlRenderer::Layout SdlRenderer::layout(const engine::DrawList& frame) {
  Layout l;
  l.size = screenSize();
  screenW_ = int(std::lround(l.size.x)), screenH_ = int(std::lround(l.size.y));
  engine::Camera cam;
  cam.center = frame.cameraCenter;
  cam.halfHeight = frame.halfHeight;
  cam.setAspect(frame.aspect);
  cam.setScreen(l.size);
  cam.setKeptClear(frame.keptClear);
  l.vp = cam.viewport();
  l.area = bleedArea(l.vp, l.size, frame.keptClear);
  l.clip = toRect(l.vp);
  l.wide = toRect(l.area);
  float sx = l.vp.w / (2 * cam.halfWidth()), sy = l.vp.h / (2 * cam.halfHeight);
  // World units to pixels: the view's centre at the viewport's centre, y flipped.
  l.world = {sx, 0, 0, -sy, l.vp.x + l.vp.w * 0.5f - cam.center.x * sx, l.vp.y + l.vp.h * 0.5f + cam.center.y * sy};
  l.screen = {l.size.x, 0, 0, l.size.y, 0, 0};
  // What the last frame drew as it is now is in the cache already.
  wanted_.clear();
  const std::vector<DrawItem>* sections[4] = {&frame.world, &frame.ui, &frame.overlay, &frame.ads};
  for (size_t s = 0; s < 4; ++s)
    for (size_t i = 0; i < sections[s]->size(); ++i)
      if (!tracking_ || twins_[s][i] < 0) want((*sections[s])[i], s < 2 ? l.world : l.screen, s >= 2);
  art_.prefetch(wanted_);

  // The last opaque picture that covers the view hides the background and all before it;
  // past the view it hides them only when it is scenery bled on to the screen's edges.
  for (size_t i = frame.world.size(); i-- > 0 && !l.backdrop;)
    if ((l.backdrop = cover(frame.world[i], l.world * frame.world[i].xf, l.clip, l.at))) l.first = i;
  const bool strips = l.wide.w != l.clip.w || l.wide.h != l.clip.h;
  if (l.backdrop && strips && !frame.world[l.first].backdrop) l.backdrop = nullptr;
  if (!l.backdrop) l.first = 0;
  return l;
}

bool SdlRenderer::setClip(const SDL_Rect* r) {
  SDL_Rect want = r ? *r : SDL_Rect{0, 0, screenW_, screenH_};
  if (limit_ && !SDL_IntersectRect(&want, limit_, &want)) want = {0, 0, 0, 0};
  clipNow_[0] = want.x, clipNow_[1] = want.y, clipNow_[2] = want.x + want.w, clipNow_[3] = want.y + want.h;
  // An empty clip rectangle would mean none to SDL.
  clipEmpty_ = want.w <= 0 || want.h <= 0;
  if (!measuring_ && !clipEmpty_) SDL_RenderSetClipRect(renderer_, &want);
  return !clipEmpty_;
}

void SdlRenderer::note(float x0, float y0, float x1, float y1, bool stretched) {
  if (!into_) return;
  // A pixel around for the edges that filtering softens and for rounding.
  int a[4] = {std::max(clipNow_[0], int(std::floor(x0)) - 1), std::max(clipNow_[1], int(std::floor(y0)) - 1),
              std::min(clipNow_[2], int(std::ceil(x1)) + 1), std::min(clipNow_[3], int(std::ceil(y1)) + 1)};
  if (a[0] >= a[2] || a[1] >= a[3]) return;
  Extent& e = *into_;
  if (e.x0 >= e.x1 || e.y0 >= e.y1) {
    e.x0 = a[0], e.y0 = a[1], e.x1 = a[2], e.y1 = a[3];
  } else {
    e.x0 = std::min(e.x0, a[0]), e.y0 = std::min(e.y0, a[1]);
    e.x1 = std::max(e.x1, a[2]), e.y1 = std::max(e.y1, a[3]);
  }
  if (stretched) e.stretched.push_back({a[0], a[1], a[2], a[3]});
}

bool SdlRenderer::wanted(int section, size_t i) {
  if (measuring_) {
    // An item as it was keeps where it went.
    if (twins_[size_t(section)][i] >= 0) return false;
    into_ = &extents_[size_t(section)][i];
    *into_ = Extent{};
    return true;
  }
  if (!limit_) return true;
  const Extent& e = extents_[size_t(section)][i];
  return e.x0 < limit_->x + limit_->w && e.x1 > limit_->x && e.y0 < limit_->y + limit_->h && e.y1 > limit_->y;
}

void SdlRenderer::paint(const engine::DrawList& frame, const Layout& l) {
  const Affine& world = l.world;
  const engine::Viewport &vp = l.vp, &area = l.area;
  const SDL_Rect &clip = l.clip, &wide = l.wide;
  // Black bars only where the scene draws nothing: the screen beyond its view and the
  // scenery bled past it.
  setClip(nullptr);
  if (!measuring_) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    int sw = int(std::lround(l.size.x)), sh = int(std::lround(l.size.y));
    SDL_Rect bars[4] = {{0, 0, sw, wide.y},
                        {0, wide.y + wide.h, sw, sh - wide.y - wide.h},
                        {0, wide.y, wide.x, wide.h},
                        {wide.x + wide.w, wide.y, sw - wide.x - wide.w, wide.h}};
    for (const SDL_Rect& b : bars)
      if (b.w > 0 && b.h > 0) SDL_RenderFillRect(renderer_, &b);
  }

  size_t first = l.first;
  if (l.backdrop) {
    const DrawItem& it = frame.world[first];
    if (wanted(0, first) && setClip(it.backdrop ? &wide : &clip)) {
      if (it.backdrop) bleed(it, world, vp, area);
      if (measuring_) {
        int tw = 0, th = 0;
        SDL_QueryTexture(l.backdrop, nullptr, nullptr, &tw, &th);
        note(float(l.at.x), float(l.at.y), float(l.at.x + l.at.w), float(l.at.y + l.at.h),
             tw != l.at.w || th != l.at.h);
      } else {
        SDL_Color tint = toSdl(it.color);
        SDL_SetTextureBlendMode(l.backdrop, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(l.backdrop, tint.r, tint.g, tint.b);
        SDL_RenderCopy(renderer_, l.backdrop, nullptr, &l.at);
        SDL_SetTextureColorMod(l.backdrop, 255, 255, 255);
      }
    }
    ++first;
  } else if (!measuring_) {
    setClip(nullptr);
    SDL_Color bg = toSdl(frame.background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer_, &wide);
  }

  // Scenery is drawn on past the view. Anything else that reaches into the view is drawn
  // whole, never sliced at its edge; what lies wholly outside it is off stage, unseen.
  // What the backdrop hides is measured all the same, as it shows once the backdrop goes.
  for (size_t i = measuring_ ? 0 : first; i < frame.world.size(); ++i) {
    if (l.backdrop && i == l.first) continue;
    const DrawItem& it = frame.world[i];
    if (!it.backdrop && !reaches(world * it.xf, clip)) continue;
    if (!wanted(0, i) || !setClip(&wide)) continue;
    if (it.backdrop) bleed(it, world, vp, area);
    drawItem(it, world, false);
  }
  for (size_t i = 0; i < frame.ui.size(); ++i) {
    const DrawItem& it = frame.ui[i];
    if (!wanted(1, i)) continue;
    // A veil over the whole view (behind a pop-up) darkens the scenery past it too.
    Affine m = world * it.xf;
    bool veil =
        std::abs(m.b) < 1e-3f && std::abs(m.c) < 1e-3f && std::abs(m.a) >= vp.w - 2 && std::abs(m.d) >= vp.h - 2;
    if (!veil) {
      if (setClip(&clip)) drawItem(it, world, false);
      continue;
    }
    DrawItem wider = it;
    wider.xf = Affine::trs({0, 0}, 0, {area.w / std::abs(m.a), area.h / std::abs(m.d)});
    wider.xf.tx = (area.x + area.w / 2 - m.tx) / m.a;
    wider.xf.ty = (area.y + area.h / 2 - m.ty) / m.d;
    wider.xf = it.xf * wider.xf;
    if (setClip(&wide)) drawItem(wider, world, false);
  }

  for (int s : {2, 3}) {
    const std::vector<DrawItem>& items = s == 2 ? frame.overlay : frame.ads;
    for (size_t i = 0; i < items.size(); ++i)
      if (wanted(s, i) && setClip(nullptr)) drawItem(items[i], l.screen, true);
  }
  into_ = nullptr;
}

namespace {
// Changed boxes are widened to this grid.
constexpr int kTile = 8;
// Past this share of the screen, or this many rectangles, the frame is drawn whole.
constexpr float kMostOfTheScreen = 0.5f;
constexpr size_t kMostRectangles = 32;
// Passes in which a cut stretched picture is added on its own, before it joins the rest.
constexpr int kSeparatePasses = 8;

struct Box {
  int x0, y0, x1, y1;
  long area() const { return long(x1 - x0) * (y1 - y0); }
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool holds(const Box& o) const { return x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1; }
  Box with(const Box& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
};

// The rectangles to redraw. They may overlap: each is redrawn from the opaque bars,
// background or backdrop up, so a pixel in two comes out the same twice. Two are joined
// where their joint box is hardly larger than the two.
class Damage {
 public:
  Damage(int w, int h) : w_(w), h_(h) {}
  void add(int x0, int y0, int x1, int y1) {
    Box b{std::max(0, x0 / kTile * kTile), std::max(0, y0 / kTile * kTile),
          std::min(w_, (x1 + kTile - 1) / kTile * kTile), std::min(h_, (y1 + kTile - 1) / kTile * kTile)};
    if (b.x0 >= b.x1 || b.y0 >= b.y1) return;
    for (size_t i = 0; i < boxes_.size();) {
      Box joint = b.with(boxes_[i]);
      if (float(joint.area()) > kJoinSlack * float(b.area() + boxes_[i].area())) {
        ++i;
        continue;
      }
      b = joint;
      boxes_.erase(boxes_.begin() + long(i));
      i = 0;  // the larger box may join others
    }
    boxes_.push_back(b);
  }
  // A stretched picture that the damage cuts (it samples its picture anew where it is cut):
  // true when the damage grew to hold it. The last rectangle drawn over it must hold it
  // whole, as the last one over a pixel decides it. Added on its own it may cut another
  // that overlaps it, and the two can take turns; joined with every rectangle over it, the
  // pictures that overlap one another end in one box around them all.
  bool cuts(const std::array<int, 4>& r, bool join) {
    Box s{r[0], r[1], r[2], r[3]};
    size_t last = boxes_.size();
    while (last > 0 && !boxes_[last - 1].overlaps(s)) --last;
    if (last == 0 || boxes_[last - 1].holds(s)) return false;
    for (size_t i = boxes_.size(); join && i-- > 0;)
      if (boxes_[i].overlaps(s)) {
        s = s.with(boxes_[i]);
        boxes_.erase(boxes_.begin() + long(i));
      }
    add(s.x0, s.y0, s.x1, s.y1);
    return true;
  }
  const std::vector<Box>& boxes() const { return boxes_; }

 private:
  static constexpr float kJoinSlack = 1.15f;
  int w_, h_;
  std::vector<Box> boxes_;
};
}  // namespace

bool SdlRenderer::changed(engine::Vec2 size, std::vector<SDL_Rect>& out) {
  out.clear();
  const int sw = int(std::lround(size.x)), sh = int(std::lround(size.y));
  Damage damage(sw, sh);
  const std::vector<DrawItem>* before[4] = {&last_.world, &last_.ui, &last_.overlay, &last_.ads};
  auto add = [&](const Extent& e) { damage.add(e.x0, e.y0, e.x1, e.y1); };
  for (size_t s = 0; s < 4; ++s) {
    const std::vector<int>& twin = twins_[s];
    std::vector<char> kept(before[s]->size(), 0);
    for (size_t j = 0; j < twin.size(); ++j)
      if (twin[j] < 0) add(extents_[s][j]);
      else kept[size_t(twin[j])] = 1;
    for (size_t i = 0; i < kept.size(); ++i)
      if (!kept[i]) add(lastExtents_[s][i]);
  }
  // A stretched picture that the damage cuts is redrawn whole, until none is cut: on its own
  // for a few passes (the smallest area), then joined with what covers it. Each joining cut
  // merges rectangles or covers more of the screen, so this ends; past most of the screen
  // the frame is drawn whole anyway.
  const long most = long(kMostOfTheScreen * float(sw) * float(sh));
  auto covered = [&] {
    long area = 0;
    for (const Box& b : damage.boxes()) area += b.area();
    return area;
  };
  for (int pass = 0, grew = 1; grew; ++pass) {
    grew = 0;
    for (const auto& section : extents_)
      for (const Extent& e : section)
        for (const auto& r : e.stretched) grew |= damage.cuts(r, pass >= kSeparatePasses);
    if (grew && covered() > most) return false;
  }
  for (const Box& b : damage.boxes()) out.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
  return out.size() <= kMostRectangles && covered() <= most;
}

void SdlRenderer::draw(const engine::DrawList& frame) {
  // Frames on the same screen through the same camera are compared item by item.
  const engine::Vec2 size = screenSize();
  if (software_ && size != budgetSize_) {
    // There the art is the program's own memory: a couple of screens' worth holds what a
    // scene draws at once, and what it no longer draws goes beyond that.
    budgetSize_ = size;
    art_.setBudget(std::max(size_t(16) << 20, size_t(4 * 4 * size.x * size.y)));
    art_.newScreen();
  }
  const bool comparable = tracking_ && haveLast_ && !lost_ && size == lastSize_ &&
                          frame.cameraCenter == last_.cameraCenter && frame.halfHeight == last_.halfHeight &&
                          frame.aspect == last_.aspect && frame.keptClear == last_.keptClear &&
                          frame.background == last_.background;
  const std::vector<DrawItem>* now[4] = {&frame.world, &frame.ui, &frame.overlay, &frame.ads};
  const std::vector<DrawItem>* before[4] = {&last_.world, &last_.ui, &last_.overlay, &last_.ads};
  for (size_t s = 0; s < 4; ++s) {
    if (comparable) twins_[s] = engine::pairItems(*before[s], *now[s]);
    else twins_[s].assign(now[s]->size(), -1);
  }
  Layout l = layout(frame);
  std::vector<SDL_Rect> rects;
  bool partial = false;
  if (tracking_) {
    for (size_t s = 0; s < 4; ++s) {
      extents_[s].assign(now[s]->size(), {});
      for (size_t j = 0; j < now[s]->size(); ++j)
        if (twins_[s][j] >= 0) extents_[s][j] = lastExtents_[s][size_t(twins_[s][j])];
    }
    measuring_ = true;
    paint(frame, l);
    measuring_ = false;
    partial = comparable && changed(l.size, rects);
  }
  if (partial) {
    long area = 0;
    for (SDL_Rect& r : rects) {
      limit_ = &r;
      paint(frame, l);
      area += long(r.w) * r.h;
    }
    limit_ = nullptr;
    redrawn_ = float(area) / std::max(1.0f, l.size.x * l.size.y);
  } else {
    paint(frame, l);
    redrawn_ = 1;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (present_) {
    if (partial) {
      SDL_RenderFlush(renderer_);
      if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
    } else {
      SDL_RenderPresent(renderer_);
    }
  }
  if (tracking_) {
    last_ = frame;
    lastSize_ = l.size;
    std::swap(extents_, lastExtents_);
    haveLast_ = true;
  }
  lost_ = false;
  art_.endFrame();
  text_.endFrame();
}

}  // namespace sdl
