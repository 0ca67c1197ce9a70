/*
 * Drains SDL's event queue once per poll and appends what the game needs to the caller's list as
 * engine input. Mouse and finger positions are both brought to drawable pixels first, so the
 * engine sees one coordinate space. Window and renderer events produce no input: they act at once
 * on the window and its renderer.
 */
#include "backends/sdl/sdl_input.h"

#include <SDL2/SDL.h>

#include "backends/sdl/sdl_window.h"
#include "engine/core/log.h"

namespace sdl {
using engine::InputEvent;

void SdlInput::poll(std::vector<InputEvent>& out) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, out);
}

// The time is cut to whole milliseconds: 0.0165 seconds waits 16, and anything under 0.001 returns
// without waiting.
bool SdlInput::waitForEvent(double seconds) {
  // Waits without taking the event: the next frame's poll hands it over as usual.
  return SDL_WaitEventTimeout(nullptr, int(seconds * 1000)) == 1;
}

void SdlInput::handle(const SDL_Event& e, std::vector<InputEvent>& out) {
  // SDL gives the mouse in window units: at a pixel ratio of 2, (100, 50) becomes (200, 100).
  auto mouseAt = [&](int x, int y) {
    engine::Vec2 r = window_.pixelRatio();
    return engine::Vec2{float(x) * r.x, float(y) * r.y};
  };
  // Fingers come as fractions of the window: (0.5, 0.25) on a 1920 by 1080 drawable is (960, 270).
  auto fingerAt = [&](float x, float y) {
    engine::Vec2 d = window_.drawableSize();
    return engine::Vec2{x * d.x, y * d.y};
  };
  switch (e.type) {
    case SDL_QUIT: out.push_back({InputEvent::Kind::Quit, {}}); break;
    case SDL_WINDOWEVENT:
      window_.refreshSize();
      window_.renderer().lostPicture();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      engine::Log::warn(e.type == SDL_RENDER_DEVICE_RESET ? "the renderer was reset: making the pictures again"
                                                          : "the render targets were reset: making the pictures again");
      // Empties the art and text caches and makes the next frame be drawn whole, since it can't
      // build on the last one.
      window_.renderer().lostTextures();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events; SDL's mouse copies of them would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      out.push_back({e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp,
                     mouseAt(e.button.x, e.button.y)});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      out.push_back({InputEvent::Kind::PointerMove, mouseAt(e.motion.x, e.motion.y)});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      InputEvent::Kind k = e.type == SDL_FINGERDOWN ? InputEvent::Kind::PointerDown
                           : e.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp
                                                    : InputEvent::Kind::PointerMove;
      out.push_back({k, fingerAt(e.tfinger.x, e.tfinger.y), int64_t(e.tfinger.fingerId)});
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      SDL_Scancode k = e.key.keysym.scancode;
      bool down = e.type == SDL_KEYDOWN;
      if (k == SDL_SCANCODE_ESCAPE || k == SDL_SCANCODE_AC_BACK) {
        // A held key repeats its down event; only the first counts, so each press gives one
        // BackDown.
        if (!e.key.repeat) out.push_back({down ? InputEvent::Kind::BackDown : InputEvent::Kind::BackUp, {}});
      } else if (k == SDL_SCANCODE_F11 && down && !e.key.repeat) {
        // Toggled before the callback, which is passed the state the window reports afterwards.
        window_.toggleFullscreen();
        if (fullScreenKey_) fullScreenKey_(window_.fullscreen());
      }
      break;
    }
    default: break;
  }
}

}  // namespace sdl
