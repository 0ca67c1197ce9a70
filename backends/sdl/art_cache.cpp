#include "backends/sdl/art_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/assets/assets.h"
#include "engine/core/log.h"

namespace sdl {
namespace {
constexpr int kMinEdge = 8, kMaxEdge = 4096;
}

ArtCache::ArtCache(SDL_Renderer* renderer, bool exactSizes, size_t budgetBytes)
    : renderer_(renderer), exact_(exactSizes), budget_(budgetBytes) {}

ArtCache::~ArtCache() { clear(); }

void ArtCache::clear() {
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
  entries_.clear();
  bytes_ = 0;
}

int ArtCache::bucket(float px, bool exact) {
  if (px >= kMaxEdge) return kMaxEdge;
  if (exact) return px > 1 ? int(std::lround(px)) : 1;
  if (!(px > kMinEdge)) return kMinEdge;
  int base = 1 << int(std::floor(std::log2(px)));
  for (int step = 4; step <= 8; ++step) {
    int edge = base * step / 4;
    if (edge >= px) return edge;
  }
  return base * 2;
}

SDL_Texture* ArtCache::lookup(const Key& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  it->second.lastUsed = frame_;
  return it->second.texture;
}

SDL_Texture* ArtCache::rasterise(const Key& key, const std::string& svg, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!surface) return nullptr;
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
  size_t bytes = size_t(surface->w) * size_t(surface->h) * 4;
  SDL_FreeSurface(surface);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  entries_[key] = {tex, bytes, frame_};
  bytes_ += bytes;
  return tex;
}

SDL_Texture* ArtCache::art(const std::string& ref, float pxW, float pxH) {
  if (failed_.count(ref)) return nullptr;
  engine::Vec2 box = engine::Assets::artSize(ref);
  float scale = std::max(pxW / box.x, pxH / box.y);
  float longest = std::max(box.x, box.y);
  int edge = bucket(longest * scale, exact_);
  Key key{ref, edge, 0};
  if (SDL_Texture* t = lookup(key)) return t;

  auto src = sources_.find(ref);
  if (src == sources_.end()) {
    auto file = engine::Assets::find(engine::Assets::Kind::Art, ref);
    if (!file) {
      engine::Log::error("no art file for \"" + ref + "\"");
      failed_.insert(ref);
      return nullptr;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    src = sources_.emplace(ref, text.str()).first;
  }
  int w = std::max(1, int(std::lround(edge * box.x / longest)));
  int h = std::max(1, int(std::lround(edge * box.y / longest)));
  SDL_Texture* tex = rasterise(key, src->second, w, h);
  if (!tex) {
    engine::Log::error("art \"" + ref + "\" could not be drawn: " + SDL_GetError());
    failed_.insert(ref);
  }
  return tex;
}

SDL_Texture* ArtCache::panel(float pxW, float pxH, float corner) {
  int w = bucket(pxW, exact_), h = bucket(pxH, exact_), c = int(std::lround(std::clamp(corner, 0.0f, 0.5f) * 100));
  Key key{"#panel", w, h * 100 + c};
  if (SDL_Texture* t = lookup(key)) return t;
  float r = std::min({c / 100.0f * h, w * 0.5f, h * 0.5f});
  std::ostringstream svg;
  svg << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 " << w << ' ' << h << "'><rect width='" << w
      << "' height='" << h << "' rx='" << r << "' ry='" << r << "' fill='#ffffff'/></svg>";
  return rasterise(key, svg.str(), w, h);
}

SDL_Texture* ArtCache::placeholder(float pxW, float pxH) {
  int w = bucket(pxW, exact_), h = bucket(pxH, exact_);
  Key key{"#missing", w, h};
  if (SDL_Texture* t = lookup(key)) return t;
  float line = std::max(1.0f, 0.04f * float(std::min(w, h))), in = line * 0.5f;
  std::ostringstream svg;
  svg << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 " << w << ' ' << h << "'><g stroke='#3b2a1a' stroke-width='"
      << line << "' stroke-linecap='round' stroke-linejoin='round'><rect x='" << in << "' y='" << in << "' width='"
      << w - line << "' height='" << h - line << "' rx='" << line * 2 << "' fill='#b8c4cc'/><path d='M" << in * 3 << ' '
      << in * 3 << 'L' << w - in * 3 << ' ' << h - in * 3 << 'M' << w - in * 3 << ' ' << in * 3 << 'L' << in * 3 << ' '
      << h - in * 3 << "' fill='none'/></g></svg>";
  return rasterise(key, svg.str(), w, h);
}

void ArtCache::endFrame() {
  ++frame_;
  while (bytes_ > budget_) {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->second.lastUsed + 1 < frame_ && (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    if (oldest == entries_.end()) break;
    SDL_DestroyTexture(oldest->second.texture);
    bytes_ -= oldest->second.bytes;
    entries_.erase(oldest);
  }
}

}  // namespace sdl
