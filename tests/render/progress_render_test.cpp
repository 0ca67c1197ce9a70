// The pictures of what the game keeps: the stations' map at every place, the shelf empty,
// half and full, and the rest screen, on a laptop and on a wide phone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "backends/sdl/offscreen_target.h"
#include "engine/core/prefs.h"
#include "game/flow/factory_run.h"
#include "game/flow/loading_scene.h"
#include "game/menus/select_chips.h"
#include "tests/game/flow_statics.h"
#include "tests/harness/harness.h"

namespace {
namespace fs = std::filesystem;
using engine::Vec2;

const Vec2 kScreens[] = {{1280, 800}, {2400, 1080}};

struct Rgb {
  int r, g, b;
  bool near(Rgb o, int tolerance) const {
    return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
  }
};

std::string sizeName(Vec2 s) { return std::to_string(int(s.x)) + "x" + std::to_string(int(s.y)); }

class Pictures : public ::testing::Test {
 protected:
  void SetUp() override { test::resetFlowStatics(); }
  // Draws the last frame as the window would, keeps it to look at, and reads it back.
  void draw(const std::string& name, Vec2 size) {
    target = std::make_unique<sdl::OffscreenTarget>(int(size.x), int(size.y));
    ASSERT_TRUE(target->ok());
    target->renderer().draw(h.engine().lastFrame());
    fs::create_directories(SPUD_PICTURES_DIR);
    std::string file = name;
    for (char& c : file)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    target->savePng(std::string(SPUD_PICTURES_DIR) + "/" + file + ".png");
    for (const char* missing : {"no art file", "could not be drawn"}) EXPECT_FALSE(h.logged(missing)) << missing;
  }
  Rgb at(Vec2 world) const {
    Vec2 px = h.toScreen(world);
    uint32_t p = target->pixel(int(px.x), int(px.y));
    return {int(p >> 24), int(p >> 16 & 255), int(p >> 8 & 255)};
  }
  Vec2 of(const std::string& path) const { return h.get(path).position().xy(); }
  test::Harness h;
  std::unique_ptr<sdl::OffscreenTarget> target;
};

const Rgb kTickGreen{92, 207, 107}, kSky{159, 220, 255};

// The loading screen's map on the way to each place of the game: a green tick on every
// place done, the glow's yellow around the next one only.
TEST_F(Pictures, TheMapAtEveryPlace) {
  engine::Prefs::setInt("level1Completed", 1);
  const int places = factory_run::places();
  for (Vec2 size : kScreens)
    for (int next = 0; next <= places; ++next) {
      SCOPED_TRACE("next place " + std::to_string(next) + " at " + sizeName(size));
      h.setScreen(size);
      LoadingScene::SceneNumber =
          next < places ? factory_run::sceneOf(next) : LoadingScene::numberOf("12. Final Scene");
      ASSERT_TRUE(h.load("LoadingScene")) << h.error();
      h.run(1.2f);  // the fade in is over, the bar on its way
      draw("Map, next place " + std::to_string(next) + " " + sizeName(size), size);
      for (int p = 0; p < places; ++p) {
        const std::string place = "FactoryMap/Place" + std::to_string(p);
        const bool done = p == 0 || p < next;
        EXPECT_EQ(at(of(place + "/Tick") + Vec2{-0.1f, 0.1f}).near(kTickGreen, 24), done) << "tick on place " << p;
        EXPECT_EQ(!at(of(place) + Vec2{0, 0.56f}).near(kSky, 10), p == next) << "glow around place " << p;
      }
    }
}

// The shelf in the menu, empty and half full, and in the final scene, full and gold.
TEST_F(Pictures, TheShelfEmptyHalfAndFull) {
  const Rgb kOutlineGrey{227, 231, 234}, kStickRed{229, 83, 61}, kGold{247, 201, 72};
  engine::Prefs::setInt("Consent", 1);
  engine::Prefs::setInt("ConsentSet", 0);
  for (Vec2 size : kScreens) {
    SCOPED_TRACE(sizeName(size));
    h.setScreen(size);
    for (int shelf : {0, 0b000101010}) {
      engine::Prefs::setInt("Shelf", shelf);
      ASSERT_TRUE(h.load("1. MainMenu Scene")) << h.error();
      h.run(4.0f);
      ASSERT_TRUE(h.click("ShelfButton"));
      h.step(2);
      draw(std::string("Shelf ") + (shelf ? "half" : "empty") + " " + sizeName(size), size);
      for (int p = 0; p < 3; ++p) {
        Vec2 middle = of("Shelf/Board/Slot" + std::to_string(p)) + Vec2{-0.2f, 0.25f};
        bool made = (shelf >> p & 1) != 0;
        EXPECT_TRUE(at(middle).near(made ? kStickRed : kOutlineGrey, 30)) << "place " << p;
      }
    }
    engine::Prefs::setInt("Shelf", 511 & ~1);
    SelectChips::choice = 0;
    ASSERT_TRUE(h.load("12. Final Scene")) << h.error();
    h.run(4.5f);
    draw("Shelf full " + sizeName(size), size);
    EXPECT_TRUE(at(of("Shelf/Board") + Vec2{-2.75f * h.get("Shelf/Board").localScale().x, 0}).near(kGold, 30))
        << "a gold frame";
    EXPECT_TRUE(at(of("Shelf/Board/Slot0") + Vec2{-0.2f, 0.25f}).near(kStickRed, 30)) << "the ninth landed";
  }
}

// Time for a rest: the night sky over every pixel of the play area, the potato and the
// clock on it.
TEST_F(Pictures, TheRestScreen) {
  engine::Prefs::setInt("PlayLimit", 10);
  engine::Prefs::setInt("PlaySeconds", 600);
  engine::Prefs::setInt("PlayDay", int(h.platform().clock / 86400));
  const Rgb kNight{107, 127, 196};
  for (Vec2 size : kScreens) {
    SCOPED_TRACE(sizeName(size));
    h.setScreen(size);
    LoadingScene::SceneNumber = 4;
    ASSERT_TRUE(h.load("LoadingScene")) << h.error();
    h.run(1.2f);
    draw("Rest screen " + sizeName(size), size);
    EXPECT_TRUE(at({-5.2f, 3.4f}).near(kNight, 12));
    EXPECT_TRUE(at({5.2f, 3.0f}).near(kNight, 12));
    EXPECT_FALSE(at(of("RestScreen/Veil/Potato")).near(kNight, 30)) << "the potato";
    EXPECT_FALSE(at(of("RestScreen/Veil/Clock")).near(kNight, 30)) << "the clock";
  }
}

}  // namespace
