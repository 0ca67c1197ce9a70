#include "backends/sdl/gl_probe.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"

extern char** environ;

namespace sdl {

namespace {
constexpr const char* kAsked = "SPUD_GL_PROBE";
constexpr const char* kDevices = "SPUD_DRI_DIR";
constexpr double kPatience = 2;

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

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

GlProbe::GlProbe(std::vector<std::string> command) : startedAt_(now()) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) {
    finish(GlDriver::None);
    return;
  }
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
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  if (argv.empty()) argv.push_back(name);
  argv.push_back(nullptr);
  pid_t child = -1;
  bool started = command.empty() ? posix_spawn(&child, "/proc/self/exe", &io, nullptr, argv.data(), env.data()) == 0
                                 : posix_spawnp(&child, argv[0], &io, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&io);
  close(out[1]);
  out_ = out[0];
  if (started) child_ = child;
  else finish(GlDriver::None);
}

GlProbe::~GlProbe() {
  if (!answered_) finish(GlDriver::None);
}

GlDriver GlProbe::answer() {
  if (answered_) return driver_;
  // A driver that hangs must not hold the game: two seconds, then it is let go.
  pollfd p{out_, POLLIN, 0};
  char buf[256];
  std::string said;
  while (said.find('\n') == std::string::npos) {
    int ms = int(std::ceil(std::max(0.0, startedAt_ + kPatience - now()) * 1000));
    int ready = poll(&p, 1, ms);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    ssize_t n = read(out_, buf, sizeof buf);
    if (n <= 0) break;
    said.append(buf, size_t(n));
  }
  if (said.rfind("gl:", 0) != 0 || said.find('\n') == std::string::npos) {
    engine::Log::warn("the OpenGL check did not answer: drawing in software");
    finish(GlDriver::None);
    return driver_;
  }
  std::string renderer = said.substr(3, said.find('\n') - 3);
  engine::Log::debug("OpenGL: " + (renderer.empty() ? std::string("none") : renderer) + " (answered " +
                     std::to_string(int((now() - startedAt_) * 1000)) + " ms after it was asked)");
  GlDriver driver = renderer.empty() ? GlDriver::None : GlDriver::Hardware;
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (renderer.find(soft) != std::string::npos) driver = GlDriver::Software;
  finish(driver);
  return driver_;
}

void GlProbe::finish(GlDriver driver) {
  answered_ = true;
  driver_ = driver;
  if (out_ >= 0) close(out_);
  out_ = -1;
  if (child_ > 0) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  child_ = -1;
}

bool hasRenderDevice() {
  const char* folder = std::getenv(kDevices);
  std::filesystem::path dri = folder && *folder ? folder : "/dev/dri";
  if (!dri.has_filename()) dri = dri.parent_path();
  std::error_code error;
  // The kernel names a GPU's render node renderD128 and on; a display without a GPU
  // (simpledrm, a virtual machine's plain screen) has a card node only.
  for (const auto& entry : std::filesystem::directory_iterator(dri, error))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  // NVIDIA's own driver draws without DRM when its DRM module is not loaded.
  return std::filesystem::exists(dri.parent_path() / "nvidiactl", error);
}

}  // namespace sdl
