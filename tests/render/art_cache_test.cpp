// Rasterising art at the size it is stretched to, on a renderer that scales as the GPU does.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "backends/sdl/art_cache.h"
#include "tests/harness/harness.h"

namespace {

TEST(ArtCache, APictureOfOneColourIsRasterisedSmallAtAnySizeAndOtherArtIsNot) {
  test::Harness h;  // the game's art
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  {
    sdl::ArtCache cache(renderer, false);
    struct Case {
      const char* ref;
      int longest;  // raster edge wanted for a phone's whole screen
    } cases[] = {{"common/fader-black", 8}, {"common/button-home", 2560}};
    for (const Case& c : cases) {
      SDL_Texture* t = cache.art(c.ref, 2402, 1081);
      ASSERT_NE(t, nullptr) << c.ref;
      int w = 0, hgt = 0;
      SDL_QueryTexture(t, nullptr, nullptr, &w, &hgt);
      EXPECT_EQ(std::max(w, hgt), c.longest) << c.ref;
    }
    // The veil of a fade stays opaque, so it still hides what lies under it.
    EXPECT_TRUE(cache.opaque(cache.art("common/fader-black", 915, 412)));
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);

  struct Svg {
    const char* text;
    bool plain;
  } svgs[] = {
      {"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1 1\">\n  <rect width=\"1\" height=\"1\" "
       "fill=\"#000000\"/>\n</svg>\n",
       true},
      {"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4 2'><rect width='4' height='2' fill='#12ab34' /></svg>",
       true},
      {"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4 2'><rect width='4' height='1' fill='#12ab34'/></svg>",
       false},
      {"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1 1'><rect width='1' height='1' fill='#000' "
       "opacity='0.5'/></svg>",
       false},
      {"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1 1'><rect width='1' height='1' fill='#000000'/><circle "
       "r='1'/></svg>",
       false},
  };
  for (const Svg& s : svgs) EXPECT_EQ(sdl::ArtCache::plainColour(s.text), s.plain) << s.text;
}

}  // namespace
