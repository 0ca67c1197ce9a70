#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

namespace sdl {

/// Lines of UI text in the game's rounded font, rendered white (to be tinted) at the
/// pixel height they are shown at, rounded to a few steps per octave.
class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, bool exactSizes, size_t budgetBytes = size_t(8) << 20);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Line {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  /// The text with an em of about `pxHeight` pixels (`em()` says how many exactly);
  /// an empty line when there is no font.
  Line line(const std::string& text, float pxHeight);
  int em(float pxHeight) const;
  void endFrame();
  /// Drops every rendered line (the renderer lost them); fonts stay.
  void clear();
  size_t count() const { return entries_.size(); }
  /// The font file: $SPUDWORKS_FONT, else Comfortaa Bold from fonts-comfortaa.
  static std::string fontPath();

 private:
  TTF_Font* font(int px);
  struct Entry {
    Line line;
    size_t bytes = 0;
    uint64_t lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  bool exact_;
  size_t budget_, bytes_ = 0;
  uint64_t frame_ = 0;
  std::vector<char> fontData_;
  bool fontTried_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::pair<std::string, int>, Entry> entries_;
};

}  // namespace sdl
