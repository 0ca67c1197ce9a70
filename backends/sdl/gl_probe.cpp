#include "backends/sdl/gl_probe.h"

#include <SDL2/SDL.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"

extern char** environ;

namespace sdl {

namespace {
constexpr const char* kAsked = "SPUD_GL_PROBE";

// The name of the OpenGL renderer a bare context reports, "" without one.
std::string rendererName() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return "";
  SDL_Window* w = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = w ? SDL_GL_CreateContext(w) : nullptr;
  if (!context) return "";
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// The child's side, before main: any program that opens a window can be asked, and it
// answers before it does anything of its own.
[[maybe_unused]] const bool kAnswered = [] {
  if (!std::getenv(kAsked)) return false;
  std::string name = rendererName();
  std::printf("gl:%s\n", name.c_str());
  std::fflush(stdout);
  std::_Exit(0);
}();
}  // namespace

GlDriver probeGlDriver() {
  int out[2];
  if (pipe(out) != 0) return GlDriver::None;
  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  posix_spawn_file_actions_adddup2(&io, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&io, out[0]);
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  std::string asked = std::string(kAsked) + "=1";
  env.push_back(asked.data());
  env.push_back(nullptr);
  char name[] = "spudworks-gl-probe";
  char* argv[] = {name, nullptr};
  pid_t child = -1;
  bool started = posix_spawn(&child, "/proc/self/exe", &io, nullptr, argv, env.data()) == 0;
  posix_spawn_file_actions_destroy(&io);
  close(out[1]);
  std::string said;
  // A driver that hangs must not hold the game: two seconds, then it is let go.
  pollfd p{out[0], POLLIN, 0};
  char buf[256];
  while (started && poll(&p, 1, 2000) > 0) {
    ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    said.append(buf, size_t(n));
  }
  close(out[0]);
  if (started) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  if (said.rfind("gl:", 0) != 0) {
    engine::Log::warn("the OpenGL check did not answer: drawing in software");
    return GlDriver::None;
  }
  std::string renderer = said.substr(3, said.find('\n') == std::string::npos ? std::string::npos : said.find('\n') - 3);
  engine::Log::debug("OpenGL: " + (renderer.empty() ? std::string("none") : renderer));
  if (renderer.empty()) return GlDriver::None;
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (renderer.find(soft) != std::string::npos) return GlDriver::Software;
  return GlDriver::Hardware;
}

}  // namespace sdl
