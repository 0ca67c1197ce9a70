/* Preloaded into a program under measurement: writes the wall-clock time of its first
   SDL_RenderPresent, in nanoseconds, to the file that FIRST_PAINT_FILE names, and counts
   every present in FIRST_PAINT_FILE.presents (eight bytes, native order) for the frame rate. */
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

void SDL_RenderPresent(SDL_Renderer* r) {
  static void (*real)(SDL_Renderer*);
  static int done;
  if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(r);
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
