#include "app/desktop_session.h"

#include <optional>

#include "app/idle_loop.h"
#include "app/pending_mixer.h"
#include "app/session.h"
#include "backends/sdl/frame_clock.h"
#include "backends/sdl/gl_probe.h"
#include "backends/sdl/sdl_input.h"
#include "backends/sdl/sdl_platform.h"
#include "backends/sdl/sdl_window.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "game/parents/settings.h"

using namespace engine;

bool haveDesktop() { return true; }

int runDesktop(const Options& opt, const StartUp& startUp) {
  sdl::FrameClock clock;
  // The window is made once, for the renderer it keeps: which OpenGL there is is asked
  // first, where there is a GPU to ask about, and answers while start-up runs on; the
  // sound device opens after the first frame.
  std::optional<sdl::GlProbe> probe;
  if (sdl::SdlWindow::needsGlProbe(opt.renderer)) probe.emplace();
  Replay replay;
  if (!startUp(replay)) return 2;
  sdl::SdlWindow window("Spudworks", opt.fullscreen || Settings::on(Setting::FullScreen), opt.renderer,
                        probe ? &*probe : nullptr);
  if (!window.ok()) return 2;
  PendingMixer mixer;
  sdl::SdlInput windowInput(window);
  storeFullScreenKey(windowInput);
  ReplayInput input(windowInput, replay);
  sdl::SdlPlatform platform(!opt.offline, &window);
  Engine eng(window.renderer(), mixer, input, platform);
  if (!openFirstScene(opt, eng)) return 2;

  // A still picture is neither drawn nor presented (idle_loop.h).
  long frame = 0;
  bool slept = false;
  clock.tick();
  while (!platform.quitRequested()) {
    if (opt.frames >= 0 && frame >= opt.frames) break;
    if (opt.seconds >= 0 && clock.seconds() >= opt.seconds) break;
    float dt = clock.tick();
    if (slept) idle::wake(eng, dt);
    else eng.frame(dt);
    if (frame++ == 0)
      Log::debug("first frame shown " + std::to_string(int(clock.seconds() * 1000)) + " ms after start");
    slept = false;
    if (double wait = idle::waitAfter(eng, !input.done()); wait > 0) {
      // A still picture is shown: the sound may take its time to open now.
      mixer.settle();
      windowInput.waitForEvent(wait);
      slept = true;
      continue;
    }
    if (!eng.drewLastFrame() || !window.vsync()) clock.waitUntilNext(idle::kStep);
  }
  return 0;
}

void storeFullScreenKey(sdl::SdlInput& input) {
  input.onFullScreenKey([](bool on) {
    if (Settings::on(Setting::FullScreen) != on) Settings::set(Setting::FullScreen, on);
  });
}
