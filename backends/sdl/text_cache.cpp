/*
 * Turns a string and a height into a white texture, reusing it while the same text at the same
 * rounded size is asked for. A miss opens the font at that size, from bytes read once, then
 * renders and uploads the line. Callers end each frame with endFrame, which advances the clock
 * that ages lines and trims them to the byte budget.
 */
#include "backends/sdl/text_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "backends/sdl/art_cache.h"
#include "engine/core/log.h"

namespace sdl {

TextCache::TextCache(SDL_Renderer* renderer, bool exactSizes, size_t budgetBytes)
    : renderer_(renderer), exact_(exactSizes), budget_(budgetBytes) {
  TTF_Init();
}

TextCache::~TextCache() {
  // Textures go while the renderer still lives, and fonts close before TTF_Quit.
  clear();
  for (auto& [px, f] : fonts_) TTF_CloseFont(f);
  TTF_Quit();
}

std::string TextCache::fontPath() {
  if (const char* env = std::getenv("SPUDWORKS_FONT"); env && *env) return env;
  return "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
}

TTF_Font* TextCache::font(int px) {
  if (auto it = fonts_.find(px); it != fonts_.end()) return it->second;
  if (!fontTried_) {
    fontTried_ = true;
    std::string path = fontPath();
    std::ifstream in(path, std::ios::binary);
    fontData_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (fontData_.empty()) engine::Log::error("no font at " + path + " (install fonts-comfortaa): text is not drawn");
  }
  if (fontData_.empty()) return nullptr;
  // The font is read once; every size opens it from memory.
  SDL_RWops* rw = SDL_RWFromConstMem(fontData_.data(), int(fontData_.size()));
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
  if (!f) {
    engine::Log::error(std::string("font could not be opened: ") + TTF_GetError());
    // Emptying the data makes later calls for unopened sizes return null at once, without reading
    // the file or logging again.
    fontData_.clear();
    return nullptr;
  }
  fonts_[px] = f;
  return f;
}

int TextCache::em(float pxHeight) const { return ArtCache::bucket(pxHeight, exact_); }

TextCache::Line TextCache::line(const std::string& text, float pxHeight) {
  int px = em(pxHeight);
  auto key = std::make_pair(text, px);
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.line;
  }
  TTF_Font* f = font(px);
  if (!f) return {};
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return {};
  Line l{SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h};
  // Counted at four bytes a pixel: a 200 by 40 line costs 32000.
  size_t bytes = size_t(s->w) * size_t(s->h) * 4;
  SDL_FreeSurface(s);
  if (!l.texture) return {};
  SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(l.texture, SDL_ScaleModeLinear);
  entries_[key] = {l, bytes, frame_};
  bytes_ += bytes;
  return l;
}

void TextCache::clear() {
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.line.texture);
  entries_.clear();
  bytes_ = 0;
}

void TextCache::endFrame() {
  ++frame_;
  for (auto it = entries_.begin(); bytes_ > budget_ && it != entries_.end();) {
    // A line drawn in frame 7 survives that frame's end (7 + 1 < 8 is false) and can go at the
    // next. Lines just drawn stay even over budget; the others go in key order, not oldest first.
    if (it->second.lastUsed + 1 < frame_) {
      SDL_DestroyTexture(it->second.line.texture);
      bytes_ -= it->second.bytes;
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sdl
