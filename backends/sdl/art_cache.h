#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace sdl {

/// SVG art rasterised at the size it is shown, so it stays crisp on any screen. On the GPU
/// sizes are rounded up to a few steps per octave, so a growing sprite is rasterised a
/// handful of times rather than every frame. SDL's software renderer blends an unscaled
/// picture many times faster than a scaled one, so there art is made at its exact pixel
/// size. The least recently drawn textures go first once the cache is over its budget.
class ArtCache {
 public:
  ArtCache(SDL_Renderer* renderer, bool exactSizes, size_t budgetBytes = size_t(64) << 20);
  ~ArtCache();
  ArtCache(const ArtCache&) = delete;
  ArtCache& operator=(const ArtCache&) = delete;

  /// The art of a reference for a quad of about `pxW` × `pxH` pixels; null (logged once
  /// per reference) when the art is missing or unreadable.
  SDL_Texture* art(const std::string& ref, float pxW, float pxH);
  /// The art stretched to `pxW` × `pxH` pixels, upside down when `flipped`, turned
  /// clockwise on the screen by `turn` steps of kTurnSteps a full turn about its centre,
  /// on a texture that holds it whole, and faded to `alpha` of kAlphaSteps: the software
  /// renderer blits that many times faster than it draws a flipped, turned or faded quad.
  SDL_Texture* turnedArt(const std::string& ref, float pxW, float pxH, bool flipped, int turn, int alpha);
  static constexpr int kTurnSteps = 120, kAlphaSteps = 32;
  /// What a frame is about to ask for: art() for a quad of `pxW` × `pxH`, or with `turned`
  /// the picture turnedArt() turns.
  struct Wanted {
    const std::string* ref;
    float pxW, pxH;
    bool turned = false, flipped = false;
    int turn = 0, alpha = kAlphaSteps;
  };
  /// Rasterises in parallel the art of `wanted` that is not in the cache yet, so that the
  /// first frame of a scene does not rasterise its pictures one after the other.
  void prefetch(const std::vector<Wanted>& wanted);
  /// A white rounded rectangle of `corner` × its height, to be tinted.
  SDL_Texture* panel(float pxW, float pxH, float corner);
  /// What is drawn where art is missing: a crossed-out grey card, plain to see.
  SDL_Texture* placeholder(float pxW, float pxH);
  /// Every pixel of the texture is opaque (known when it was rasterised): it may be drawn
  /// without blending, and what it covers need not be drawn.
  bool opaque(SDL_Texture* texture) const { return opaque_.count(texture) != 0; }
  /// Drops every texture (the renderer lost them); they are made again when next drawn.
  void clear();
  /// Frees what went over the budget; call once a frame.
  void endFrame();

  /// The raster edge for a wanted edge: the next of four steps per octave, or the
  /// nearest whole pixel for exact sizes.
  static int bucket(float px, bool exact);
  /// Whether SVG text is one opaque rectangle of a single colour over its whole view box.
  static bool plainColour(const std::string& svg);
  bool exactSizes() const { return exact_; }
  size_t bytes() const { return bytes_; }
  size_t count() const { return entries_.size(); }

 private:
  using Key = std::tuple<std::string, int, int, int>;
  struct Entry {
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;  ///< a picture kept to turn, instead of a texture
    size_t bytes = 0;
    uint64_t lastUsed = 0;
  };
  SDL_Texture* lookup(const Key& key);
  static Key turnedKey(const std::string& ref, float pxW, float pxH, bool flipped, int turn, int alpha);
  /// The SVG text of a reference; null (logged once) when there is none.
  const std::string* source(const std::string& ref);
  /// The raster edge of the art's longer side for a quad of about `pxW` × `pxH`.
  int edgeFor(const std::string& ref, float pxW, float pxH) const;
  static SDL_Surface* load(const std::string& svg, int w, int h);
  /// The raster edge for art drawn as a stretched quad: the smallest for a picture of one
  /// colour (scaled on the GPU it looks the same), else `edge`.
  int plainEdge(const std::string& ref, int edge);
  /// The art of a reference at w × h: rasterised ahead by prefetch, or now.
  SDL_Surface* rasterise(const std::string& ref, const std::string& svg, int w, int h);
  /// The raster size of the art's picture for an edge.
  static std::pair<int, int> sizeFor(const std::string& ref, int edge);
  SDL_Texture* keep(const Key& key, SDL_Surface* surface);
  /// The upright picture that turned textures are made from, in RGBA bytes.
  SDL_Surface* uprightSurface(const std::string& ref, int edge, bool flipped);

  SDL_Renderer* renderer_;
  bool exact_;
  size_t budget_, bytes_ = 0;
  uint64_t frame_ = 0;
  std::map<Key, Entry> entries_;
  std::map<std::string, std::string> sources_;  ///< SVG text by reference
  std::map<std::string, bool> plain_;           ///< plainColour() by reference
  std::set<std::string> failed_;
  std::unordered_set<SDL_Texture*> opaque_;
  std::map<std::tuple<std::string, int, int>, SDL_Surface*> ready_;  ///< rasterised ahead
};

}  // namespace sdl
