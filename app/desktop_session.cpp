#include "app/desktop_session.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/session.h"
#include "backends/headless/headless_backend.h"
#include "backends/sdl/frame_clock.h"
#include "backends/sdl/offscreen_target.h"
#include "backends/sdl/sdl_input.h"
#include "backends/sdl/sdl_mixer.h"
#include "backends/sdl/sdl_platform.h"
#include "backends/sdl/sdl_window.h"
#include "engine/core/log.h"

using namespace engine;

bool haveDesktop() { return true; }

int runDesktop(const Options& opt) {
  sdl::FrameClock clock;
  sdl::SdlMixer::Opening sound;
  sdl::SdlWindow window("Spudworks", opt.fullscreen, opt.renderer);
  if (!window.ok()) return 2;
  std::unique_ptr<Mixer> mixer = sound.take();
  // Without a sound device the game runs on in silence, voices still timed by their length.
  if (!mixer) mixer = std::make_unique<headless::RecordingMixer>();
  sdl::SdlInput input(window);
  sdl::SdlPlatform platform(!opt.offline);
  Engine eng(window.renderer(), *mixer, input, platform);
  if (!openFirstScene(opt, eng)) return 2;

  // A still picture is neither drawn nor presented: the loop sleeps until input or until
  // something is due, at most a quarter second, then lets the time it slept go by in
  // frames of the usual length, so the game runs as it would have.
  constexpr double kStep = 1.0 / 60.0, kLongestSleep = 0.25;
  long frame = 0;
  bool slept = false;
  clock.tick();
  while (!platform.quitRequested()) {
    if (opt.frames >= 0 && frame >= opt.frames) break;
    if (opt.seconds >= 0 && clock.seconds() >= opt.seconds) break;
    float dt = clock.tick();
    if (slept) {
      int steps = std::max(1, int(std::lround(dt / kStep)));
      dt /= float(steps);
      for (int i = 1; i < steps; ++i) eng.catchUp(dt);
    }
    eng.frame(dt);
    if (frame++ == 0) Log::debug("first frame shown " + std::to_string(int(clock.seconds() * 1000)) + " ms after start");
    slept = false;
    if (!eng.drewLastFrame()) {
      double due = std::min(eng.nextDue(), kLongestSleep);
      if (due > kStep) {
        input.waitForEvent(due);
        slept = true;
        continue;
      }
    }
    if (!eng.drewLastFrame() || !window.vsync()) clock.waitUntilNext(kStep);
  }
  return 0;
}

bool saveScreenshot(const DrawList& frame, Vec2 size, const std::string& file) {
  sdl::OffscreenTarget target(int(size.x), int(size.y));
  if (!target.ok()) return false;
  target.renderer().draw(frame);
  if (!target.savePng(file)) return false;
  Log::info("screenshot written to " + file);
  return true;
}
