#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace sdl {

/// SVG art rasterised at the size it is shown, so it stays crisp on any screen. Sizes
/// are rounded up to a few steps per octave, so a growing sprite is rasterised a handful
/// of times rather than every frame; the least recently drawn textures go first once
/// the cache holds more than its budget.
class ArtCache {
 public:
  ArtCache(SDL_Renderer* renderer, size_t budgetBytes = size_t(64) << 20);
  ~ArtCache();
  ArtCache(const ArtCache&) = delete;
  ArtCache& operator=(const ArtCache&) = delete;

  /// The art of a reference for a quad of about `pxW` × `pxH` pixels; null (logged once
  /// per reference) when the art is missing or unreadable.
  SDL_Texture* art(const std::string& ref, float pxW, float pxH);
  /// A white rounded rectangle of `corner` × its height, to be tinted.
  SDL_Texture* panel(float pxW, float pxH, float corner);
  /// Frees what went over the budget; call once a frame.
  void endFrame();

  /// The raster edge for a wanted edge: the next of four steps per octave.
  static int bucket(float px);
  size_t bytes() const { return bytes_; }
  size_t count() const { return entries_.size(); }

 private:
  using Key = std::tuple<std::string, int, int>;
  struct Entry {
    SDL_Texture* texture = nullptr;
    size_t bytes = 0;
    uint64_t lastUsed = 0;
  };
  SDL_Texture* lookup(const Key& key);
  SDL_Texture* rasterise(const Key& key, const std::string& svg, int w, int h);

  SDL_Renderer* renderer_;
  size_t budget_, bytes_ = 0;
  uint64_t frame_ = 0;
  std::map<Key, Entry> entries_;
  std::map<std::string, std::string> sources_;  ///< SVG text by reference
  std::set<std::string> failed_;
};

}  // namespace sdl
