/* The yardstick: a bare SDL2 window drawn the way the game draws, clearing and showing its
   whole picture 60 times a second by the clock (a software renderer's vsync does not wait).
     bare_window software|opengl [fullscreen]
   software: SDL's software renderer on the window's own surface, as the game draws when
   the display has no GPU; opengl: the GPU's renderer in an OpenGL window, with vsync. */
#include <SDL2/SDL.h>
#include <string.h>

int main(int argc, char** argv) {
  int software = argc < 2 || strcmp(argv[1], "software") == 0;
  int fullscreen = argc > 2 && strcmp(argv[2], "fullscreen") == 0;
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  int w = 1280, h = 853;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    if (w > usable.w * 9 / 10) w = usable.w * 9 / 10;
    if (h > usable.h * 9 / 10) h = usable.h * 9 / 10;
    if (w > h * 3 / 2) w = h * 3 / 2;
    h = w * 2 / 3;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (software ? 0 : SDL_WINDOW_OPENGL);
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!win) return 1;
  SDL_Renderer* r = SDL_CreateRenderer(
      win, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) return 1;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) == 0) SDL_Log("renderer: %s", info.name);
  const Uint64 hz = SDL_GetPerformanceFrequency(), step = hz / 60;
  Uint64 next = SDL_GetPerformanceCounter();
  for (;;) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) return 0;
    SDL_SetRenderDrawColor(r, 40, 40, 40, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    next += step;
    Uint64 now = SDL_GetPerformanceCounter();
    if (next > now) SDL_Delay((Uint32)((next - now) * 1000 / hz));
    else next = now;
  }
}
