/*
 * Marks the world as leaving and waits the fader's FadingSpeed in real seconds, or 0.8 without a
 * fader.
 */
#include "game/flow/fade_out_wait.h"

#include "game/flow/screen_fader.h"

engine::WaitAwaiter fadeOutWait() {
  engine::World::current().beginLeaving();
  float speed = 0.8f;
  if (ScreenFader::instance) {
    ScreenFader::instance->sceneLoaded(1);
    speed = ScreenFader::instance->FadingSpeed;
  }
  return engine::waitRealtime(speed);
}
