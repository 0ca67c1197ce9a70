/* Preloaded into a program under measurement: writes the wall-clock time of its first
   present (SDL_RenderPresent, or SDL_UpdateWindowSurface[Rects] for a picture drawn on the
   window's surface), in nanoseconds, to the file that FIRST_PAINT_FILE names, and counts
   every present in FIRST_PAINT_FILE.presents (eight bytes, native order) for the frame rate.
   SDL's own calls between these stay inside the library and are not counted twice. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Window SDL_Window;
typedef struct SDL_Rect SDL_Rect;

static volatile uint64_t* counter(void) {
  static volatile uint64_t* count;
  static int tried;
  if (tried) return count;
  tried = 1;
  const char* file = getenv("FIRST_PAINT_FILE");
  if (!file) return NULL;
  char name[4096];
  snprintf(name, sizeof name, "%s.presents", file);
  int fd = open(name, O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ftruncate(fd, sizeof(uint64_t)) != 0) return NULL;
  void* p = mmap(NULL, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  close(fd);
  if (p != MAP_FAILED) count = p;
  return count;
}

static void presented(void) {
  static int done;
  volatile uint64_t* n = counter();
  if (n) ++*n;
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

void SDL_RenderPresent(SDL_Renderer* r) {
  static void (*real)(SDL_Renderer*);
  if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(r);
  presented();
}

int SDL_UpdateWindowSurface(SDL_Window* w) {
  static int (*real)(SDL_Window*);
  if (!real) real = (int (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
  int status = real(w);
  presented();
  return status;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* w, const SDL_Rect* rects, int n) {
  static int (*real)(SDL_Window*, const SDL_Rect*, int);
  if (!real) real = (int (*)(SDL_Window*, const SDL_Rect*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
  int status = real(w, rects, n);
  presented();
  return status;
}
