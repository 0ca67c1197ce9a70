// Redrawing only what changed shows the same pictures as drawing every frame whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "backends/sdl/offscreen_target.h"
#include "engine/core/prefs.h"
#include "tests/harness/harness.h"

namespace {
using engine::Vec2;

// The first pixel where two pictures differ, as "x,y", or "".
std::string firstDifference(const sdl::OffscreenTarget& a, const sdl::OffscreenTarget& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return std::to_string(x) + "," + std::to_string(y);
  return "";
}

// One screen shape, drawn twice: whole every frame, and only where the frame changed.
struct Pair {
  explicit Pair(Vec2 size) : whole(int(size.x), int(size.y)), changed(int(size.x), int(size.y)) {
    changed.renderer().setDamageTracking(true);
  }
  void draw(const engine::DrawList& frame) {
    whole.renderer().draw(frame);
    changed.renderer().draw(frame);
    partial += changed.renderer().lastRedrawn() < 0.5f;
    ++frames;
  }
  std::string name() const { return std::to_string(whole.width()) + "x" + std::to_string(whole.height()); }
  sdl::OffscreenTarget whole, changed;
  int partial = 0, frames = 0;
  bool saved = false;
};

// The whole game by autoplay, each scene's pictures compared at three shapes of screen
// (a laptop, a wide phone, a tall tablet; small, to keep it quick) as it opens, every two
// seconds and as it ends. The game's own frames are drawn every fourth one, so that more
// moves between two drawings than in a window.
TEST(Damage, EveryScenePaintsTheSamePicturesAsWholeFrames) {
  std::vector<std::unique_ptr<Pair>> pairs;
  for (Vec2 size : {Vec2{800, 500}, Vec2{1000, 450}, Vec2{480, 640}}) pairs.push_back(std::make_unique<Pair>(size));
  ASSERT_TRUE(pairs[0]->whole.ok());
  ASSERT_FALSE(pairs[0]->whole.renderer().damageTracking());
  ASSERT_TRUE(pairs[0]->changed.renderer().damageTracking());
  test::Harness h;
  std::map<std::string, int> compared;
  std::string scene;
  long frame = 0, sinceCheck = 0;
  auto check = [&](const std::string& at) {
    for (auto& p : pairs) {
      std::string diff = firstDifference(p->whole, p->changed);
      EXPECT_EQ(diff, "") << at << " at " << p->name() << ": the pictures differ at pixel " << diff;
      if (!diff.empty() && !p->saved) {
        // The first difference at each shape, to look at.
        std::filesystem::create_directories(SPUD_PICTURES_DIR);
        std::string file = std::string(SPUD_PICTURES_DIR) + "/damage " + p->name();
        p->whole.savePng(file + " whole.png");
        p->changed.savePng(file + " changed.png");
        p->saved = true;
      }
    }
    ++compared[scene];
    sinceCheck = 0;
  };
  std::string failed = h.autoplay("12. Final Scene", nullptr, [&] {
    if (h.sceneName() != scene) {
      if (!scene.empty()) check(scene + " as it ends");
      scene = h.sceneName();
    }
    if (frame++ % 4 != 0) return;
    for (auto& p : pairs) p->draw(h.engine().lastFrame());
    if (compared[scene] == 0 || ++sinceCheck >= 30) check(scene + " at frame " + std::to_string(frame));
  });
  ASSERT_EQ(failed, "");
  h.run(5);
  for (auto& p : pairs) p->draw(h.engine().lastFrame());
  check(scene);
  EXPECT_GE(compared.size(), 12u) << "every scene on the way";
  // Most of the game's frames change a small part of the screen: a renderer that drew
  // every frame whole would pass the comparison and redraw the window needlessly.
  for (auto& p : pairs) EXPECT_GT(p->partial, p->frames / 2) << p->name();
}

// The main menu moves all the time, over a belt of stretched pictures that overlap one
// another: the redrawn part grows around them all rather than giving up on the frame. On a
// tall screen the scenery is drawn at its own shape, so only the belt is stretched there.
TEST(Damage, TheMovingMainMenuRedrawsOnlyWhatChanged) {
  Pair tall({480, 640});
  test::Harness h;
  // A player who has answered the first launch's questions: nothing stands over the menu.
  for (const char* key : {"Consent", "ConsentSet"}) engine::Prefs::setInt(key, 1);
  ASSERT_TRUE(h.load("1. MainMenu Scene")) << h.error();
  for (int frame = 0; frame < 600; ++frame) {
    h.step();
    tall.draw(h.engine().lastFrame());
    if (frame % 30 == 0) {
      EXPECT_EQ(firstDifference(tall.whole, tall.changed), "") << "at frame " << frame;
    }
  }
  EXPECT_GT(tall.partial, tall.frames * 3 / 4);  // all but its opening
}

// A first launch on a wide screen: the menu comes up from black under the first launch's
// question, its belt moving. Every frame is compared: a pixel that no opaque picture paints
// keeps what earlier frames blended onto it, and the two drawings drift apart there.
TEST(Damage, TheFirstLaunchPopUpFadesInOverTheMenuAsWholeFramesShowIt) {
  Pair wide({1000, 450});
  test::Harness h;
  ASSERT_TRUE(h.load("1. MainMenu Scene")) << h.error();
  for (int frame = 0; frame < 240; ++frame) {
    h.step();
    wide.draw(h.engine().lastFrame());
    ASSERT_EQ(firstDifference(wide.whole, wide.changed), "") << "at frame " << frame;
  }
}

}  // namespace
