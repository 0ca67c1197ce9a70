/*
 * Keeps a picture in an SDL surface in memory that SDL's software renderer draws into. Both public
 * ways of making one end in the private constructor, which takes over the surface and wraps it in
 * an SdlRenderer. Drawing goes through that renderer, while reading, pasting and saving use the
 * surface itself. If making it fails, renderer_ stays null, so check ok() before calling
 * renderer().
 */
#include "backends/sdl/offscreen_target.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

namespace sdl {

OffscreenTarget::OffscreenTarget(int width, int height)
    : OffscreenTarget(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)) {}

OffscreenTarget::OffscreenTarget(SDL_Surface* surface) : surface_(surface) {
  if (surface_) sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdlRenderer_) {
    engine::Log::error(std::string("offscreen picture could not be made: ") + SDL_GetError());
    return;
  }
  renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, false);
}

OffscreenTarget::~OffscreenTarget() {
  // The SdlRenderer's caches were built on sdlRenderer_, so it must go first; left to member
  // destruction, it would outlive it.
  renderer_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<OffscreenTarget> OffscreenTarget::fromPng(const std::string& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return nullptr;
  return std::unique_ptr<OffscreenTarget>(new OffscreenTarget(rgba));
}

int OffscreenTarget::width() const { return surface_ ? surface_->w : 0; }
int OffscreenTarget::height() const { return surface_ ? surface_->h : 0; }

uint32_t OffscreenTarget::pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  const Uint8* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
  // RGBA32 is a byte order, the same on every machine: bytes 255, 128, 0, 255 give 0xFF8000FF.
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void OffscreenTarget::paste(const OffscreenTarget& from, int x, int y) {
  if (!surface_ || !from.surface_) return;
  SDL_Rect to{x, y, from.surface_->w, from.surface_->h};
  // Without blending, alpha is copied too, so see-through pixels replace what was there.
  SDL_SetSurfaceBlendMode(from.surface_, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(from.surface_, nullptr, surface_, &to);
}

bool OffscreenTarget::savePng(const std::string& file) const {
  if (!surface_) return false;
  // IMG_SavePNG does not look at the close, where a buffered write to a full disk fails.
  errno = 0;
  SDL_RWops* out = SDL_RWFromFile(file.c_str(), "wb");
  bool ok = out && IMG_SavePNG_RW(surface_, out, 0) == 0;
  // The close comes first in the test so that the file is closed even when encoding failed.
  if (out) ok = SDL_RWclose(out) == 0 && ok;
  if (!ok) engine::Log::error("could not write " + file + ": " + (errno ? std::strerror(errno) : SDL_GetError()));
  return ok;
}

}  // namespace sdl
