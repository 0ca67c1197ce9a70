// The window's input and the sound device, on SDL's dummy drivers (no display, no speakers).
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <unistd.h>
#include <cmath>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/desktop_session.h"
#include "app/pending_mixer.h"
#include "app/session.h"
#include "backends/sdl/gl_probe.h"
#include "backends/sdl/sdl_input.h"
#include "backends/sdl/sdl_mixer.h"
#include "backends/sdl/sdl_platform.h"
#include "backends/sdl/sdl_window.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "game/parents/settings.h"
#include "tests/harness/harness.h"

namespace {
using engine::InputEvent;
using Kind = engine::InputEvent::Kind;

// Base for the tests that need SDL's drivers. GoogleTest builds a new object for each test, so
// each starts with its own harness and log. SDL picks its driver when a subsystem starts, so the
// names must be in the environment before a window or mixer is opened.
class DummyDrivers : public ::testing::Test {
 protected:
  void SetUp() override {
    // The final 1 overwrites a value already there. Without it, a driver name set by an earlier
    // test in the same process would stay in force.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  test::Harness h;  // the game's files and a log to read
};

// SDL_Event is a union, so only the member that belongs to the type is filled in. The other shares
// its bytes and would overwrite it. A `which` of SDL_TOUCH_MOUSEID marks the event as SDL's own
// copy of a touch.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which, e.motion.x = x, e.motion.y = y;
  } else {
    e.button.which = which, e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
  }
  return e;
}
// SDL gives finger positions as fractions of the window, 0 to 1, not in pixels as for the mouse.
// The expected positions are therefore multiplied by the drawable size: x 0.5 is d.x / 2.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
  return e;
}
// Only the scancode is set and the key symbol stays zero, so the input has to go by scancode to
// recognise these keys.
SDL_Event key(Uint32 type, SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat;
  return e;
}

TEST_F(DummyDrivers, TheMouseAndEveryFingerArePointersAndTheBackKeysAreOne) {
  sdl::SdlWindow window("test", false);
  ASSERT_TRUE(window.ok());
  engine::Vec2 d = window.drawableSize();
  sdl::SdlInput input(window);
  struct Case {
    SDL_Event event;
    std::vector<InputEvent> want;
  } cases[] = {
      {mouse(SDL_MOUSEBUTTONDOWN, 10, 20), {{Kind::PointerDown, {10, 20}}}},
      {mouse(SDL_MOUSEMOTION, 30, 40), {{Kind::PointerMove, {30, 40}}}},
      {mouse(SDL_MOUSEBUTTONUP, 30, 40), {{Kind::PointerUp, {30, 40}}}},
      // SDL's mouse copies of touches would press twice.
      {mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID), {}},
      {mouse(SDL_MOUSEMOTION, 5, 5, SDL_TOUCH_MOUSEID), {}},
      // Each finger keeps its own id, a second one down included (the engine picks).
      {finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), {{Kind::PointerDown, {d.x * 0.5f, d.y * 0.25f}, 7}}},
      {finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), {{Kind::PointerDown, {d.x * 0.9f, d.y * 0.9f}, 8}}},
      {finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f), {{Kind::PointerMove, {d.x * 0.8f, d.y * 0.8f}, 8}}},
      {finger(SDL_FINGERUP, 8, 0.8f, 0.8f), {{Kind::PointerUp, {d.x * 0.8f, d.y * 0.8f}, 8}}},
      {finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f), {{Kind::PointerMove, {d.x * 0.25f, d.y * 0.5f}, 7}}},
      {finger(SDL_FINGERUP, 7, 0.25f, 0.5f), {{Kind::PointerUp, {d.x * 0.25f, d.y * 0.5f}, 7}}},
      {key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), {{Kind::BackDown, {}}}},
      {key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, true), {}},
      {key(SDL_KEYUP, SDL_SCANCODE_ESCAPE), {{Kind::BackUp, {}}}},
      {key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK), {{Kind::BackDown, {}}}},
      {key(SDL_KEYDOWN, SDL_SCANCODE_SPACE), {}},
      {SDL_Event{SDL_QUIT}, {{Kind::Quit, {}}}},
  };
  int i = 0;
  for (auto& c : cases) {
    std::vector<InputEvent> got;
    input.handle(c.event, got);
    ASSERT_EQ(got.size(), c.want.size()) << "case " << i;
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].kind, c.want[k].kind) << "case " << i;
      EXPECT_EQ(got[k].pos, c.want[k].pos) << "case " << i;
      EXPECT_EQ(got[k].finger, c.want[k].finger) << "case " << i;
    }
    ++i;
  }
}

// The first argument of playVoice names the source, not a mixer channel. The checks ask about
// sources 1 and 2 and so hold whichever channels they were given.
TEST_F(DummyDrivers, OneShotsOverlapAndEachSourceHasOneVoice) {
  auto mixer = sdl::SdlMixer::open();
  ASSERT_TRUE(mixer);
  mixer->playVoice(1, "common/music-loop", true, 0.3f, engine::Bus::Music);
  mixer->playVoice(2, "common/fanfare", false, 1, engine::Bus::Effects);
  EXPECT_TRUE(mixer->voicePlaying(1));
  EXPECT_TRUE(mixer->voicePlaying(2));
  // More one-shots than channels: the oldest one-shots make way, never a voice.
  for (int k = 0; k < 2 * sdl::SdlMixer::kChannels; ++k) mixer->playOneShot("common/click", 1, engine::Bus::Effects);
  EXPECT_TRUE(mixer->voicePlaying(1));
  EXPECT_TRUE(mixer->voicePlaying(2));
  mixer->playVoice(2, "common/cheer-yay", false, 1, engine::Bus::Effects);
  EXPECT_TRUE(mixer->voicePlaying(2)) << "a new clip replaces the source's voice";
  mixer->stopVoice(1);
  EXPECT_FALSE(mixer->voicePlaying(1));
  EXPECT_TRUE(mixer->voicePlaying(2));
  mixer->setMutedExcept({2}, true);
  mixer->setVoiceVolume(2, 0.5f);
  EXPECT_TRUE(mixer->voicePlaying(2));
  // Asked for twice on purpose: the count below must be 1, so a missing sound played again and
  // again doesn't fill the log.
  mixer->playOneShot("common/no-such-sound", 1, engine::Bus::Effects);
  mixer->playOneShot("common/no-such-sound", 1, engine::Bus::Effects);
  int reports = 0;
  for (auto& line : h.log()) reports += line.find("no sound file for \"common/no-such-sound\"") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

// The buses in the SDL mixer (the desktop's and the browser's): a bus switched off takes
// its channels to silence at once and gives them back their volume when it comes on.
TEST_F(DummyDrivers, ABusSwitchedOffSilencesOnlyItsOwnChannels) {
  auto mixer = sdl::SdlMixer::open();
  ASSERT_TRUE(mixer);
  mixer->playVoice(1, "common/music-loop", true, 0.5f, engine::Bus::Music);
  // Looped, unlike the fanfare in the test above, so it can't end and free its channel. The
  // one-shot further down is expected on channel 2, which needs 0 and 1 to be still in use.
  mixer->playVoice(2, "common/fanfare", true, 1, engine::Bus::Effects);
  // Mix_Volume given -1 returns the channel's volume and leaves it unchanged.
  auto volumeOf = [](int channel) { return Mix_Volume(channel, -1); };
  // MIX_MAX_VOLUME is 128, so a voice at 0.5 comes to 64 times the headroom, rounded to a whole
  // step.
  const int half = int(std::lround(MIX_MAX_VOLUME * 0.5f * engine::kMixHeadroom));
  const int full = int(std::lround(MIX_MAX_VOLUME * engine::kMixHeadroom));
  // The rest of the test reads volumes by channel number, so it stops here if the voices landed
  // elsewhere.
  ASSERT_EQ(volumeOf(0), half) << "the first voice takes the first channel";
  ASSERT_EQ(volumeOf(1), full);
  mixer->setBusOn(engine::Bus::Music, false);
  EXPECT_EQ(volumeOf(0), 0);
  EXPECT_EQ(volumeOf(1), full);
  EXPECT_TRUE(mixer->voicePlaying(1)) << "silent, not stopped";
  mixer->playOneShot("common/click", 1, engine::Bus::Music);
  EXPECT_EQ(volumeOf(2), 0) << "a new sound on a bus that is off";
  mixer->setBusOn(engine::Bus::Effects, false);
  EXPECT_EQ(volumeOf(1), 0);
  // Effects is still off here, so this shows that each bus keeps its own switch: channel 0 gets
  // back its half volume while channel 1 stays at 0.
  mixer->setBusOn(engine::Bus::Music, true);
  EXPECT_EQ(volumeOf(0), half);
  EXPECT_EQ(volumeOf(1), 0);
}

// The corner's full-screen switch reaches the window on the desktop; the browser's page,
// which has no window to give, offers none.
TEST_F(DummyDrivers, FullScreenIsOfferedOnlyWithAWindow) {
  sdl::SdlWindow window("test", false);
  ASSERT_TRUE(window.ok());
  sdl::SdlPlatform desktop(true, &window);
  ASSERT_TRUE(desktop.canFullScreen());
  desktop.setFullScreen(true);
  EXPECT_TRUE(window.fullscreen());
  // A version that toggled would go back to a window on this second call.
  desktop.setFullScreen(true);
  EXPECT_TRUE(window.fullscreen()) << "asking twice keeps it";
  desktop.setFullScreen(false);
  EXPECT_FALSE(window.fullscreen());
  // No window is passed, and that alone makes canFullScreen false here.
  sdl::SdlPlatform page(true);
  EXPECT_FALSE(page.canFullScreen());
}

// F11 and the corner's switch are one setting: what the key does is stored, so the corner
// shows it and the next run opens the same way.
TEST_F(DummyDrivers, TheFullScreenKeyIsStoredAsTheCornersSwitch) {
  sdl::SdlWindow window("test", false);
  ASSERT_TRUE(window.ok());
  sdl::SdlInput input(window);
  storeFullScreenKey(input);
  // The loop expects the first press to switch full screen on, which holds only if the setting
  // starts off.
  ASSERT_FALSE(Settings::on(Setting::FullScreen));
  // Kept across all three rounds, so a single event let through by any of the nine calls shows at
  // the end.
  std::vector<InputEvent> got;
  for (bool want : {true, false, true}) {
    input.handle(key(SDL_KEYDOWN, SDL_SCANCODE_F11), got);
    // A key held down repeats. If repeats counted, the first round would go on and off again and
    // end at false where true is wanted.
    input.handle(key(SDL_KEYDOWN, SDL_SCANCODE_F11, true), got);
    input.handle(key(SDL_KEYUP, SDL_SCANCODE_F11), got);
    EXPECT_EQ(window.fullscreen(), want);
    EXPECT_EQ(Settings::on(Setting::FullScreen), want);
    EXPECT_EQ(engine::Prefs::getInt("FullScreen"), want ? 1 : 0);
  }
  EXPECT_TRUE(got.empty()) << "the key is the window's, not the game's";
}

// Which OpenGL there is, is asked of a child process (this test program, answering before
// its main): nothing of a driver is left in the game, and the software renderer asked
// for by name draws on the window's surface, redrawing what changed.
TEST_F(DummyDrivers, OpenGlIsAskedAboutInAChildAndSoftwareDrawsOnTheSurface) {
  EXPECT_EQ(sdl::GlProbe().answer(), sdl::GlDriver::None);
  EXPECT_TRUE(h.logged("OpenGL: none")) << "the child answered: the dummy display has no OpenGL";
  for (const char* driver : {"", "software"}) {
    sdl::SdlWindow window("test", false, driver);
    ASSERT_TRUE(window.ok()) << driver;
    EXPECT_TRUE(window.renderer().damageTracking()) << driver;
    EXPECT_FALSE(window.vsync()) << "the loop paces itself";
  }
  EXPECT_TRUE(h.logged("renderer: software on the window's surface, redrawing what changed"));
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    for (const char* gl : {"libGL", "libEGL", "gallium", "swrast", "llvmpipe"})
      EXPECT_EQ(line.find(gl), std::string::npos) << line;
}

#if defined(__SANITIZE_ADDRESS__)
struct SanitizerLeaksIgnored : __lsan::ScopedDisabler {};
#else
struct SanitizerLeaksIgnored {};
#endif

// The window is made once, for the renderer it keeps. A machine without a GPU's render
// node has no OpenGL in hardware: nothing is asked. With one, a child is asked and its
// answer taken before the window opens, however long it takes.
TEST(Window, WhichOpenGlThereIsIsKnownBeforeTheWindowOpens) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  test::Harness h;
  const std::filesystem::path dri = std::filesystem::path(testing::TempDir()) / ("devices-" + std::to_string(getpid()));
  std::filesystem::create_directories(dri);
  std::ofstream(dri / "card0").put('\n');  // a display without a GPU has this one only
  setenv("SPUD_DRI_DIR", dri.c_str(), 1);
  EXPECT_FALSE(sdl::hasRenderDevice());
  EXPECT_FALSE(sdl::SdlWindow::needsGlProbe(""));
  {
    sdl::SdlWindow window("test", false);
    ASSERT_TRUE(window.ok());
    EXPECT_TRUE(window.renderer().damageTracking()) << "software on the surface";
  }
  EXPECT_TRUE(h.logged("no GPU render device: drawing in software"));
  EXPECT_FALSE(h.logged("OpenGL:")) << "a child was asked";

  std::ofstream(dri / "renderD128").put('\n');
  EXPECT_TRUE(sdl::SdlWindow::needsGlProbe(""));
  EXPECT_FALSE(sdl::SdlWindow::needsGlProbe("software")) << "a renderer named asks nothing";
  for (std::string says : {"Some GPU 3000", "llvmpipe (LLVM 15.0.6, 256 bits)"}) {
    const bool gpu = says.find("llvmpipe") == std::string::npos;
    sdl::GlProbe probe({"sh", "-c", "sleep 0.3; echo 'gl:" + says + "'"});
    // Mesa keeps what it allocates for its driver (llvmpipe through EGL stands in for the GPU's).
    [[maybe_unused]] SanitizerLeaksIgnored driver;
    const size_t before = h.log().size();
    sdl::SdlWindow window("test", false, "", &probe);
    ASSERT_TRUE(window.ok()) << says;
    EXPECT_EQ(window.renderer().damageTracking(), !gpu) << says;
    std::vector<std::string> lines(h.log().begin() + long(before), h.log().end());
    auto answered =
        std::find_if(lines.begin(), lines.end(), [&](auto& l) { return l.find("OpenGL: " + says) != l.npos; });
    auto made = std::find_if(lines.begin(), lines.end(), [](auto& l) { return l.find("renderer: ") != l.npos; });
    ASSERT_NE(answered, lines.end()) << says;
    ASSERT_NE(made, lines.end()) << says;
    EXPECT_LT(answered, made) << "the answer came after the window was made";
  }
  std::filesystem::remove_all(dri);
  unsetenv("SPUD_DRI_DIR");
}

// Sound played before the device is open is not lost: the voices still playing start on
// it with their buses and muting, the one-shots of the last moment play late.
TEST_F(DummyDrivers, SoundPlayedWhileTheDeviceOpensIsTakenOver) {
  engine::Time::reset();
  PendingMixer mixer;
  mixer.playOneShot("common/click", 1, engine::Bus::Effects);
  engine::Time::beginFrame(1);
  mixer.update(1);
  mixer.playVoice(1, "common/music-loop", true, 0.5f, engine::Bus::Music);
  mixer.playVoice(2, "common/fanfare", false, 1, engine::Bus::Effects);
  mixer.playVoice(3, "common/click", false, 1, engine::Bus::Effects);
  mixer.stopVoice(3);
  mixer.playOneShot("common/cheer-yay", 1, engine::Bus::Effects);
  mixer.setBusOn(engine::Bus::Music, false);
  mixer.setVoiceVolume(2, 0.25f);
  EXPECT_FALSE(mixer.settled());
  EXPECT_TRUE(mixer.voicePlaying(1));
  mixer.settle();
  ASSERT_TRUE(mixer.settled());
  EXPECT_TRUE(mixer.voicePlaying(1));
  EXPECT_TRUE(mixer.voicePlaying(2));
  EXPECT_FALSE(mixer.voicePlaying(3)) << "a stopped voice stays stopped";
  EXPECT_FALSE(mixer.busOn(engine::Bus::Music));
  int playing = 0, silent = 0, quarter = 0;
  for (int ch = 0; ch < sdl::SdlMixer::kChannels; ++ch) {
    if (!Mix_Playing(ch)) continue;
    ++playing;
    silent += Mix_Volume(ch, -1) == 0;
    quarter += Mix_Volume(ch, -1) == int(std::lround(MIX_MAX_VOLUME * 0.25f * engine::kMixHeadroom));
  }
  EXPECT_EQ(playing, 3) << "the two voices and the last one-shot; the click of a second ago is let go";
  EXPECT_EQ(silent, 1) << "the music, its bus off";
  EXPECT_EQ(quarter, 1) << "the fanfare at the volume it was given meanwhile";
  mixer.playVoice(4, "common/fanfare", false, 1, engine::Bus::Effects);
  EXPECT_TRUE(mixer.voicePlaying(4)) << "and on from there on the device";
}

TEST_F(DummyDrivers, NoSoundDeviceMeansSilenceAndOneLine) {
  // Replaces the dummy driver chosen in SetUp with one SDL can't find, so opening the device
  // fails.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(sdl::SdlMixer::open());
  EXPECT_TRUE(h.logged("playing silently"));
}

TEST_F(DummyDrivers, ALostRendererMakesThePicturesAgain) {
  sdl::SdlWindow window("test", false);
  ASSERT_TRUE(window.ok());
  sdl::SdlInput input(window);
  engine::DrawList frame;
  engine::DrawItem art;
  art.art = "common/button-power";
  art.xf = engine::Affine::trs({0, 0}, 0, {1.4f, 1.4f});
  engine::DrawItem text;
  text.kind = engine::DrawItem::Kind::Text;
  text.text = "Play";
  text.xf = engine::Affine::trs({0, 2}, 0, {1, 0.5f});
  frame.world = {art, text};
  auto& r = window.renderer();
  // SDL sends the first event when the contents of render targets are lost, and the second when
  // the device is lost and textures must be created anew. Both are expected to empty the two
  // caches.
  for (Uint32 reset : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
    r.draw(frame);
    // The frame holds one picture and one text, so each cache must have exactly one entry. This
    // also proves there is something to let go before the reset is sent.
    ASSERT_EQ(r.art().count(), 1u);
    ASSERT_EQ(r.text().count(), 1u);
    SDL_Event e{};
    e.type = reset;
    std::vector<InputEvent> got;
    // The reset goes in by the same path as a key or touch. The input passes it to the window's
    // renderer and gives the game no event.
    input.handle(e, got);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(r.art().count(), 0u) << "the lost textures are let go";
    EXPECT_EQ(r.text().count(), 0u);
    r.draw(frame);
    EXPECT_EQ(r.art().count(), 1u) << "and made again when next drawn";
    EXPECT_EQ(r.text().count(), 1u);
  }
  EXPECT_TRUE(h.logged("renderer was reset"));
  EXPECT_TRUE(h.logged("render targets were reset"));
  for (const char* fault : {"no art file", "could not be drawn", "no font"}) EXPECT_FALSE(h.logged(fault)) << fault;
}

// A plain TEST without the fixture's harness, because runSession makes its own world and only one
// may exist at a time. The drivers and the log sink are therefore set up here.
TEST(Window, RunsTheGameInRealTimeOnTheFirstScene) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::vector<std::string> lines;
  // The sink holds a reference to the local `lines`, so it must be taken off before the test
  // returns, or later log lines would write to a destroyed vector.
  engine::Log::setSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
  engine::Log::setMuted(true);
  Options opt;
  opt.sceneFile = std::string(SPUD_TESTS_DIR) + "/render/render_check.scene.json";
  opt.frames = 5;
  opt.log = "debug";
  opt.data = SPUD_DATA_DIR;
  // The process id keeps test processes running side by side from sharing one settings file.
  opt.prefs =
      (std::filesystem::temp_directory_path() / ("spud-window-prefs-" + std::to_string(::getpid()) + ".json")).string();
  // EXPECT rather than ASSERT, so the sink and the muting are put back even when the session
  // fails.
  EXPECT_EQ(runSession(opt, nullptr), 0);
  engine::Log::setSink(nullptr);
  engine::Log::setMuted(false);
  auto said = [&](const char* fragment) {
    return std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l.find(fragment) != std::string::npos; });
  };
  EXPECT_TRUE(said("loaded scene \"RenderCheck\""));
  EXPECT_TRUE(said("first frame shown"));
  EXPECT_TRUE(said("playing silently"));
}

// A still picture lets the window sleep, yet the game's time goes by as it would have:
// in frames of about a sixtieth of a second, as many as the seconds that passed.
TEST(Window, AStillPictureSleepsYetTimeGoesByInTheUsualSteps) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  engine::Log::setMuted(true);
  Options opt;
  opt.sceneFile = std::string(SPUD_TESTS_DIR) + "/render/render_check.scene.json";
  opt.seconds = 1.0;
  opt.data = SPUD_DATA_DIR;
  opt.prefs =
      (std::filesystem::temp_directory_path() / ("spud-window-prefs-" + std::to_string(::getpid()) + ".json")).string();
  EXPECT_EQ(runSession(opt, nullptr), 0);
  engine::Log::setMuted(false);
  // Both values are what the session left behind. Sixty frames over one second give 60, while a
  // single frame spanning the whole sleep would give about 1.
  double seconds = engine::Time::realTime(), perSecond = double(engine::Time::frameCount()) / seconds;
  EXPECT_GT(seconds, 0.5) << "the second, less the start-up";
  // The bounds of 40 and 80 allow an average frame of 25 down to 12.5 milliseconds, leaving room
  // for a slow or uneven machine.
  EXPECT_GT(perSecond, 40) << "frames of the usual length, not one long frame per sleep";
  EXPECT_LT(perSecond, 80);
}

}  // namespace
