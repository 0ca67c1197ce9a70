/* The yardstick: a bare SDL2 window of the game's size that clears and presents at
   60 frames a second in whichever renderer SDL_RENDER_DRIVER names. */
#include <SDL2/SDL.h>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  int w = 1280, h = 853;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    /* Fits a 3:2 window into nine tenths of the usable desktop: with 1024 × 768 usable the limits
       give 921 × 691, and as 921 is under 691 * 3 / 2 = 1036, only the height changes, to 614. */
    if (w > usable.w * 9 / 10) w = usable.w * 9 / 10;
    if (h > usable.h * 9 / 10) h = usable.h * 9 / 10;
    if (w > h * 3 / 2) w = h * 3 / 2;
    h = w * 2 / 3;
  }
  SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!win) return 1;
  SDL_Renderer* r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  if (!r) return 1;
  SDL_RendererInfo info;
  /* Asked of the renderer that was really created: the software fallback requests no vsync, and a
     driver may not grant it. */
  int vsync = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  for (;;) {
    Uint64 start = SDL_GetTicks64();
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) return 0;
    SDL_SetRenderDrawColor(r, 40, 40, 40, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    Uint64 spent = SDL_GetTicks64() - start;
    /* Without vsync this sleep paces the loop; checking spent first keeps the unsigned subtraction
       from wrapping. */
    if (!vsync && spent < 16) SDL_Delay((Uint32)(16 - spent));
  }
}
