#include "app/desktop_session.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "app/idle_loop.h"
#include "app/pending_mixer.h"
#include "app/session.h"
#include "backends/sdl/frame_clock.h"
#include "backends/sdl/gl_probe.h"
#include "backends/sdl/offscreen_target.h"
#include "backends/sdl/sdl_input.h"
#include "backends/sdl/sdl_platform.h"
#include "backends/sdl/sdl_window.h"
#include "engine/core/log.h"
#include "game/parents/settings.h"

using namespace engine;

bool haveDesktop() { return true; }

int runDesktop(const Options& opt, const Replay& replay) {
  sdl::FrameClock clock;
  // First paint waits for no slow part of start-up: the OpenGL check answers while the
  // window opens and draws (in software until then), the sound device opens after.
  std::optional<sdl::GlProbe> probe;
  if (sdl::SdlWindow::asksOpenGl(opt.renderer)) probe.emplace();
  sdl::SdlWindow window("Spudworks", opt.fullscreen || Settings::on(Setting::FullScreen), opt.renderer,
                        probe ? &*probe : nullptr);
  if (!window.ok()) return 2;
  PendingMixer mixer;
  sdl::SdlInput windowInput(window);
  storeFullScreenKey(windowInput);
  ReplayInput input(windowInput, replay);
  sdl::SdlPlatform platform(!opt.offline, &window);
  Engine eng(window.drawing(), mixer, input, platform);
  if (!openFirstScene(opt, eng)) return 2;

  // A still picture is neither drawn nor presented (idle_loop.h).
  long frame = 0;
  bool slept = false;
  clock.tick();
  while (!platform.quitRequested()) {
    if (opt.frames >= 0 && frame >= opt.frames) break;
    if (opt.seconds >= 0 && clock.seconds() >= opt.seconds) break;
    if (window.heedGlProbe()) Log::info("drawing on the GPU from now on");
    float dt = clock.tick();
    if (slept) idle::wake(eng, dt);
    else eng.frame(dt);
    if (frame++ == 0)
      Log::debug("first frame shown " + std::to_string(int(clock.seconds() * 1000)) + " ms after start");
    slept = false;
    if (double wait = idle::waitAfter(eng, !input.done()); wait > 0) {
      // A still picture is shown: the sound may take its time to open now; a late
      // OpenGL answer is still looked for.
      mixer.settle();
      windowInput.waitForEvent(window.awaitsGlProbe() ? std::min(wait, idle::kStep) : wait);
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

bool saveScreenshot(const DrawList& frame, Vec2 size, const std::string& file) {
  sdl::OffscreenTarget target(int(size.x), int(size.y));
  if (!target.ok()) return false;
  target.renderer().draw(frame);
  if (!target.savePng(file)) return false;
  Log::info("screenshot written to " + file);
  return true;
}

bool saveContactSheet(const std::vector<DrawList>& frames, Vec2 tile, int columns, const std::string& file) {
  if (frames.empty() || columns < 1) return false;
  const int w = int(tile.x), h = int(tile.y), gap = 8;
  const int rows = (int(frames.size()) + columns - 1) / columns;
  const int cols = std::min(columns, int(frames.size()));
  sdl::OffscreenTarget sheet(cols * (w + gap) + gap, rows * (h + gap) + gap);
  sdl::OffscreenTarget one(w, h);
  if (!sheet.ok() || !one.ok()) return false;
  // A dark card under the pictures, so that the letterbox bars of each read as its own.
  DrawList card;
  card.background = {0.16f, 0.13f, 0.1f, 1};
  card.aspect = float(sheet.width()) / float(sheet.height());
  sheet.renderer().draw(card);
  for (size_t i = 0; i < frames.size(); ++i) {
    one.renderer().draw(frames[i]);
    sheet.paste(one, gap + int(i) % columns * (w + gap), gap + int(i) / columns * (h + gap));
  }
  if (!sheet.savePng(file)) return false;
  Log::info("contact sheet written to " + file);
  return true;
}
