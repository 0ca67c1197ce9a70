// Rasterising art at the size it is stretched to, on a renderer that scales as the GPU does.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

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
  {
    // Drawn at exact sizes, the veil is filled in: opaque black, the size it is drawn.
    sdl::ArtCache cache(renderer, true);
    SDL_Texture* t = cache.art("common/fader-black", 915, 412);
    ASSERT_NE(t, nullptr);
    int w = 0, hgt = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &hgt);
    EXPECT_EQ(w, 915);
    EXPECT_EQ(hgt, 412);
    EXPECT_TRUE(cache.opaque(t));
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, t, nullptr, nullptr);
    SDL_RenderFlush(renderer);
    const auto* px = static_cast<const Uint32*>(target->pixels);
    EXPECT_EQ(px[0] & 0xffffffu, 0u);
    EXPECT_EQ(px[63 * target->pitch / 4 + 63] & 0xffffffu, 0u);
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

TEST(ArtCache, ArtThatKeepsChangingSizeIsMadeAtStepsAndWhatWasDrawnStaysAsItWas) {
  test::Harness h;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  {
    sdl::ArtCache cache(renderer, true);
    auto size = [&](SDL_Texture* t) {
      int w = 0, hgt = 0;
      SDL_QueryTexture(t, nullptr, nullptr, &w, &hgt);
      return std::pair{w, hgt};
    };
    // A picture that stays put, and one breathing a pixel a frame.
    SDL_Texture* still = cache.art("common/button-home", 120, 120);
    std::vector<SDL_Texture*> breaths;
    for (int f = 0; f < 8; ++f) {
      breaths.push_back(cache.art("common/button-home", float(200 + f), float(200 + f)));
      cache.endFrame();
    }
    EXPECT_EQ(size(still), std::pair(120, 120));
    for (int f = 0; f < 3; ++f) EXPECT_EQ(size(breaths[size_t(f)]), std::pair(200 + f, 200 + f)) << f;
    // From the fifth new size in a second (the still one's counts) it is made at steps, a
    // few shared by many sizes.
    std::set<SDL_Texture*> steps(breaths.begin() + 3, breaths.end());
    EXPECT_LT(steps.size(), 3u);
    for (size_t f = 3; f < breaths.size(); ++f) {
      auto [w, hgt] = size(breaths[f]);
      EXPECT_EQ(w, int(sdl::ArtCache::sizeStep(float(200 + f)))) << f;
      EXPECT_EQ(w, hgt);
    }
    // A size drawn before keeps its picture, so what stays put never changes.
    EXPECT_EQ(cache.art("common/button-home", 120, 120), still);
    EXPECT_EQ(cache.art("common/button-home", 201, 201), breaths[1]);
    // Particles: a growing, turning picture shares turned pictures at steps too.
    std::set<SDL_Texture*> turned;
    for (int f = 0; f < 40; ++f) {
      turned.insert(cache.turnedArt("common/button-home", 40 + f * 0.25f, 40 + f * 0.25f, false, 7, 20));
      cache.endFrame();
    }
    EXPECT_LT(turned.size(), 8u);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

}  // namespace
