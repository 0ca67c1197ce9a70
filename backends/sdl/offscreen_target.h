#pragma once
#include <memory>
#include <string>

#include "backends/sdl/sdl_renderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace sdl {

/// A picture in memory drawn by SDL's software renderer: screenshots, tests and
/// benchmarks, with no display and no video driver.
class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height);
  /// A PNG file as a picture to read back; null when it cannot be read.
  static std::unique_ptr<OffscreenTarget> fromPng(const std::string& file);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  SdlRenderer& renderer() { return *renderer_; }
  /// The colour at a pixel, 0xRRGGBBAA (0 outside the picture).
  uint32_t pixel(int x, int y) const;
  int width() const;
  int height() const;
  /// Copies another picture into this one with its top left corner at (x, y).
  void paste(const OffscreenTarget& from, int x, int y);
  /// Writes the picture as PNG; false with the reason logged.
  bool savePng(const std::string& file) const;

 private:
  explicit OffscreenTarget(SDL_Surface* surface);
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace sdl
