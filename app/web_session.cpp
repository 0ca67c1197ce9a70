// The game in a web page: the desktop's window, sound and input, run by the browser's
// frame timer. The page (web/shell.html, web/page.js) keeps the preferences folder in
// IndexedDB, starts the game on the first tap and says goodbye when it quits.
#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "app/desktop_session.h"
#include "app/idle_loop.h"
#include "app/players.h"
#include "app/screenshots.h"
#include "app/session.h"
#include "backends/headless/headless_backend.h"
#include "backends/sdl/frame_clock.h"
#include "backends/sdl/sdl_input.h"
#include "backends/sdl/sdl_mixer.h"
#include "backends/sdl/sdl_platform.h"
#include "backends/sdl/sdl_window.h"
#include "engine/adnet/ad_network.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/text_catalogue.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ui_button.h"
#include "engine/scene/ui_text.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// Lets through only the frames that the browser will show: a player that runs several
// steps per browser frame draws the last one only.
class ShownFrames : public Renderer {
 public:
  explicit ShownFrames(Renderer& inner) : inner_(inner) {}
  void draw(const DrawList& frame) override {
    dropped_ = !show;
    if (show) inner_.draw(frame);
  }
  Vec2 screenSize() const override { return inner_.screenSize(); }
  // The engine skips a picture that it has drawn already: one dropped here was not shown.
  bool wantsRedraw() const override { return dropped_ || inner_.wantsRedraw(); }
  bool show = true;

 private:
  Renderer& inner_;
  bool dropped_ = false;
};

std::unique_ptr<Mixer> openMixer() {
  std::unique_ptr<Mixer> mixer = sdl::SdlMixer::open();
  if (!mixer) mixer = std::make_unique<headless::RecordingMixer>();
  return mixer;
}

// Everything the loop needs lives here: main() returns to the browser before the first
// frame, so nothing can stay on its stack.
struct WebGame {
  WebGame(const Options& o, const Replay& replay)
      : opt(o),
        window("Spudworks", false),
        shown(window.renderer()),
        mixer(openMixer()),
        windowInput(window),
        input(windowInput, replay),
        platform(!o.offline && EM_ASM_INT({ return navigator.onLine ? 1 : 0; })),
        eng(shown, *mixer, input, platform),
        players(opt) {}

  /// One frame; `timerEnded` when the wait's timer runs it (it may fire a hair early).
  void frame(bool timerEnded = false) {
    // Woken for an event that is gone by now: nothing to do before the due time.
    if (!timerEnded && waking > 0 && clock.seconds() < waking && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    float dt = clock.tick();
    if (!playing) {
      shownScene = eng.world().sceneName();
      if (waking > 0) idle::wake(eng, dt);
      else eng.frame(dt);
      double wait = idle::waitAfter(eng, !input.done());
      waking = wait > 0 ? clock.seconds() + wait : 0;
      afterFrame();
      if (waking > 0 && !quit) sleep(wait);
      return;
    }
    // A player plays at the fixed step, as headless: `speed` steps per browser frame, the
    // last of them drawn.
    for (int i = 0; i < opt.speed && playing; ++i) {
      shown.show = i == opt.speed - 1;
      if (shown.show) shownScene = eng.world().sceneName();
      players.beforeFrame(eng);
      eng.frame(float(opt.dt));
      gameTime += opt.dt;
      if (players.afterFrame(eng, gameTime) >= 0) playing = false;
    }
    shown.show = true;
    afterFrame();
  }

  // A scene's first frame is the one that starts in it: loads happen at a frame's end.
  void afterFrame() {
    if (shownScene != drawnScene) {
      drawnScene = shownScene;
      if (frames == 0)
        Log::info("first frame shown " + std::to_string(int(clock.seconds() * 1000)) + " ms after start");
      EM_ASM({ Module.spudSceneDrawn(UTF8ToString($0)); }, drawnScene.c_str());
    }
    ++frames;
    if (platform.quitRequested()) {
      // The sound device plays on without frames: the goodbye screen must stay silent.
      eng.mixer().setMutedExcept({}, true);
      emscripten_cancel_main_loop();
      quit = true;
      EM_ASM({ Module.spudGoodbye(); });
    }
  }

  // A still picture with nothing due (idle_loop.h): the loop stops asking the browser for
  // frames, each of which would cost the page a whole frame's work, until the next input,
  // window or device event, or the due time. That frame runs on the timer: one that finds
  // the picture still sleeps again without a browser frame.
  void sleep(double seconds) {
    if (!asleep) emscripten_pause_main_loop();
    asleep = true;
    timer = emscripten_set_timeout(onTimer, seconds * 1000, this);
  }
  static void onTimer(void* self) {
    auto* game = static_cast<WebGame*>(self);
    game->timer = 0;
    game->frame(true);
    if (!game->timer) game->wakeUp();
  }
  void wakeUp() {
    if (!asleep || quit) return;
    asleep = false;
    if (timer) emscripten_clear_timeout(timer);
    timer = 0;
    emscripten_resume_main_loop();
  }
  // SDL calls this as each event is queued, from the page's own event handlers; its
  // polling queues a sentinel of its own, which is no news.
  static int onEvent(void* self, SDL_Event* e) {
    if (e->type != SDL_POLLSENTINEL) static_cast<WebGame*>(self)->wakeUp();
    return 0;
  }

  Options opt;
  sdl::FrameClock clock;
  sdl::SdlWindow window;
  ShownFrames shown;
  std::unique_ptr<Mixer> mixer;
  sdl::SdlInput windowInput;
  ReplayInput input;
  sdl::SdlPlatform platform;
  Engine eng;
  Players players;
  bool playing = opt.autoplay || opt.monkey >= 0;
  double waking = 0;  ///< the clock's time the loop waits for, 0 while it runs
  bool asleep = false, quit = false;
  long timer = 0;
  double gameTime = 0;
  long frames = 0;
  std::string shownScene, drawnScene;
};

std::unique_ptr<WebGame> gGame;

// Where a point of the world is on the page, in CSS pixels.
Vec2 onPage(Vec3 world) {
  Vec2 px = World::current().camera().worldToScreen(world);
  Vec2 ratio = gGame->window.pixelRatio();
  return {px.x / ratio.x, px.y / ratio.y};
}

std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", double(v));
  return text;
}

// The JSON of an object for the tests: its path, world position, place on the page.
std::string describe(GameObject& o, Vec3 at) {
  Vec2 page = onPage(at);
  return "{\"path\":" + nlohmann::json(o.path()).dump() + ",\"x\":" + number(at.x) + ",\"y\":" + number(at.y) +
         ",\"pageX\":" + number(page.x) + ",\"pageY\":" + number(page.y) +
         ",\"active\":" + (o.activeInTree() ? "true" : "false") + "}";
}

}  // namespace

// What the browser tests read of the running game, as a child would see it: a stored
// preference, where an object is, which buttons can be pressed and where, a line of text
// (as a grown-up reads the parental gate), and whether a mixer bus is heard; and what the
// page tells the game of the browser.
extern "C" {
EMSCRIPTEN_KEEPALIVE int spud_get_pref(const char* key) { return Prefs::getInt(key); }

EMSCRIPTEN_KEEPALIVE const char* spud_text(const char* path) {
  static std::string text;
  GameObject* o = gGame ? World::current().find(path) : nullptr;
  text = o && o->uiText() ? TextCatalogue::lookup(o->uiText()->text) : "";  // as it is shown
  return text.c_str();
}

/// 1 while the bus (0 effects, 1 music) is heard.
EMSCRIPTEN_KEEPALIVE int spud_bus_on(int bus) {
  return gGame && gGame->eng.mixer().busOn(bus == 1 ? Bus::Music : Bus::Effects) ? 1 : 0;
}

/// The page's word that neither IndexedDB nor localStorage keeps the preferences.
EMSCRIPTEN_KEEPALIVE void spud_storage_refused(const char* why) { Prefs::setHostRefuses(why); }

/// The page's word on the connection (navigator.onLine and its events); `?offline` wins.
EMSCRIPTEN_KEEPALIVE void spud_set_online(int on) {
  if (gGame) gGame->platform.setOnline(on != 0 && !gGame->opt.offline);
}

EMSCRIPTEN_KEEPALIVE const char* spud_object(const char* path) {
  static std::string json;
  GameObject* o = gGame ? World::current().find(path) : nullptr;
  json = o ? describe(*o, o->position()) : "null";
  return json.c_str();
}

/// The top banner's strip on the page while a banner is up there, else null.
EMSCRIPTEN_KEEPALIVE const char* spud_banner() {
  static std::string json;
  json = "null";
  if (!gGame) return json.c_str();
  adnet::AdNetwork& ads = gGame->eng.ads();
  for (auto& b : ads.banners())
    if (b->loaded && b->visible && b->position == adnet::AdPosition::Top) {
      Bounds r = ads.screen().bannerStrip(b->position);
      Vec2 px = gGame->window.drawableSize(), ratio = gGame->window.pixelRatio();
      Vec2 page{px.x / ratio.x, px.y / ratio.y};
      json = "{\"left\":" + number(r.min.x * page.x) + ",\"top\":" + number(r.min.y * page.y) +
             ",\"right\":" + number(r.max.x * page.x) + ",\"bottom\":" + number(r.max.y * page.y) + "}";
    }
  return json.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* spud_buttons() {
  static std::string json;
  json = "[";
  if (gGame)
    World::current().forEachObject([](GameObject& o) {
      if (!o.button() || !o.button()->interactable || !o.activeInTree()) return;
      Bounds r = o.button()->rect();
      json += (json.size() > 1 ? "," : "") + describe(o, {(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2, 0});
    });
  json += "]";
  return json.c_str();
}
}

bool haveDesktop() { return true; }

int runDesktop(const Options& opt, const StartUp& startUp) {
  Replay replay;
  if (!startUp(replay)) return 2;
  // The page mounted the folder from IndexedDB before main; each write goes back there.
  Prefs::setOnSaved([] { EM_ASM({ Module.spudSyncPrefs(); }); });
  gGame = std::make_unique<WebGame>(opt, replay);
  if (!gGame->window.ok() || !openFirstScene(opt, gGame->eng)) {
    gGame.reset();
    return 2;
  }
  gGame->clock.tick();
  SDL_AddEventWatch(WebGame::onEvent, gGame.get());
  emscripten_set_main_loop([] { gGame->frame(); }, 0, true);
  return 0;
}

bool saveScreenshot(const DrawList&, Vec2, const std::string&) {
  Log::error("screenshots are taken by the desktop build");
  return false;
}

bool saveContactSheet(const std::vector<DrawList>&, Vec2, int, const std::string&) {
  Log::error("screenshots are taken by the desktop build");
  return false;
}
