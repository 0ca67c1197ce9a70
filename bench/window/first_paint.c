/* Preloaded into a program under measurement: writes the wall-clock time of its first
   SDL_RenderPresent, in nanoseconds, to the file that FIRST_PAINT_FILE names. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Renderer SDL_Renderer;

void SDL_RenderPresent(SDL_Renderer* r) {
  static void (*real)(SDL_Renderer*);
  static int done;
  if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(r);
  if (done) return;
  done = 1;
  const char* file = getenv("FIRST_PAINT_FILE");
  FILE* f = file ? fopen(file, "w") : NULL;
  if (!f) return;
  struct timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  fprintf(f, "%lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
  fclose(f);
}
