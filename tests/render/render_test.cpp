// What the window shows: scene files drawn offscreen by the SDL renderer and read back
// pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "app/session.h"
#include "backends/sdl/offscreen_target.h"
#include "engine/adnet/banner_view.h"
#include "engine/core/prefs.h"
#include "engine/scene/scene_catalogue.h"
#include "game/ads/mob_ads_network.h"
#include "tests/game/flow_statics.h"
#include "tests/game/gate_hands.h"
#include "tests/harness/harness.h"

namespace {
namespace fs = std::filesystem;
using engine::Vec2;

struct Rgb {
  int r, g, b;
};

Rgb colourAt(const sdl::OffscreenTarget& t, Vec2 px) {
  uint32_t p = t.pixel(int(px.x), int(px.y));
  return {int(p >> 24), int(p >> 16 & 255), int(p >> 8 & 255)};
}

::testing::AssertionResult near(Rgb got, Rgb want, int tolerance = 12) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected rgb(" << want.r << "," << want.g << "," << want.b << ") got rgb("
                                       << got.r << "," << got.g << "," << got.b << ")";
}

const Rgb kSky{159, 220, 255}, kRed{229, 83, 61}, kDarkRed{177, 58, 40}, kOutline{59, 42, 26};

std::string picturePath(const std::string& name) {
  fs::create_directories(SPUD_PICTURES_DIR);
  std::string file = name;
  for (char& c : file)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return std::string(SPUD_PICTURES_DIR) + "/" + file + ".png";
}

// The share of pixels that differ from the most common colour: 0 for a blank picture.
double variety(const sdl::OffscreenTarget& t) {
  std::map<uint32_t, long> counts;
  for (int y = 0; y < t.height(); y += 2)
    for (int x = 0; x < t.width(); x += 2) ++counts[t.pixel(x, y)];
  long most = 0, all = 0;
  for (auto& [c, n] : counts) {
    most = std::max(most, n);
    all += n;
  }
  return all ? 1.0 - double(most) / double(all) : 0.0;
}

// Draws the harness's last frame as the window would and keeps the picture to look at.
std::unique_ptr<sdl::OffscreenTarget> picture(test::Harness& h, const std::string& name, Vec2 size = {1280, 853}) {
  auto t = std::make_unique<sdl::OffscreenTarget>(int(size.x), int(size.y));
  EXPECT_TRUE(t->ok());
  t->renderer().draw(h.engine().lastFrame());
  t->savePng(picturePath(name));
  return t;
}

std::unique_ptr<sdl::OffscreenTarget> expectDrawnWithEverything(test::Harness& h, const std::string& name,
                                                                Vec2 size = {1280, 853}) {
  auto t = picture(h, name, size);
  EXPECT_GT(variety(*t), 0.005) << name << " is blank or one colour";
  for (const char* missing : {"no art file", "could not be drawn", "no sound file", "no font"})
    EXPECT_FALSE(h.logged(missing)) << name << ": " << missing;
  return t;
}

const std::string kCheckScene = std::string(SPUD_TESTS_DIR) + "/render/render_check.scene.json";

TEST(Render, EveryShippedSceneDrawsAPictureWithAllItsArt) {
  // A copy: every harness scans the catalogue afresh.
  const auto scenes = engine::SceneCatalogue::all();
  for (auto& [scene, file] : scenes) {
    SCOPED_TRACE(scene);
    test::Harness h;
    ASSERT_TRUE(h.load(scene)) << h.error();
    h.run(1.0f);
    expectDrawnWithEverything(h, scene);
  }
  test::Harness h;
  ASSERT_TRUE(h.loadFile(kCheckScene)) << h.error();
  h.step();
  expectDrawnWithEverything(h, "RenderCheck");
}

// The gate and the corner on a laptop and on a wide phone: all their art and text drawn,
// the keys and the switches where a finger goes.
TEST(Render, TheParentalGateAndTheCornerOnALaptopAndAPhone) {
  for (Vec2 size : {Vec2{1280, 800}, Vec2{2400, 1080}, Vec2{1081, 2402}}) {
    std::string at = std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
    SCOPED_TRACE(at);
    test::Harness h;
    h.setScreen(size);
    engine::Prefs::setInt("Consent", 1);
    engine::Prefs::setInt("ConsentSet", 0);
    ASSERT_TRUE(h.load("1. MainMenu Scene")) << h.error();
    h.run(4.0f);
    ASSERT_TRUE(h.click("GrownUpsButton"));
    h.step();
    auto gate = expectDrawnWithEverything(h, "Parental gate " + at, size);
    const Rgb kKey{255, 210, 63};
    for (int d = 0; d < 10; ++d) {
      Vec2 side = h.get(gateKeyPath(d)).position().xy() + Vec2{0.42f, 0};
      EXPECT_TRUE(near(colourAt(*gate, h.toScreen(side)), kKey, 20)) << "key " << d;
    }
    ASSERT_TRUE(test::answerGate(h));
    h.step();
    auto corner = expectDrawnWithEverything(h, "Parents corner " + at, size);
    const Rgb kOn{92, 207, 107};
    for (const char* row : {"Music", "Effects"}) {
      Vec2 track =
          h.get(std::string("ParentsCorner/Veil/Panel/") + row + "Row/Switch").position().xy() + Vec2{-0.3f, 0.2f};
      EXPECT_TRUE(near(colourAt(*corner, h.toScreen(track)), kOn, 20)) << row << " shows on";
    }
    ASSERT_TRUE(h.click("ParentsCorner/Veil/Panel/KeptButton"));
    h.step();
    expectDrawnWithEverything(h, "What the game keeps " + at, size);
    ASSERT_TRUE(h.click("ParentsCorner/Veil/Kept/Panel/CloseButton"));
    ASSERT_TRUE(h.click("ParentsCorner/Veil/Panel/StartAgainButton"));
    h.step();
    expectDrawnWithEverything(h, "Start again " + at, size);
  }
}

// A banner across the top of a phone, either way up, and of the wide window: the scene's
// view keeps below its strip and margin, scenery on under them (pictures to look at).
TEST(Render, ScenesWithABannerKeepTheirViewBelowItsMargin) {
  for (const char* scene : {"1. MainMenu Scene", "2. Selection Scene", "5. MiniGame", "12. Final Scene"}) {
    for (Vec2 size : {Vec2{2402, 1081}, Vec2{1081, 2402}, Vec2{2400, 1080}}) {
      std::string at = std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
      SCOPED_TRACE(std::string(scene) + " " + at);
      test::resetFlowStatics();
      test::Harness h;
      for (const char* key : {"Consent", "ConsentSet", "DoorUnlocked"}) engine::Prefs::setInt(key, 1);
      auto banner = std::make_shared<engine::adnet::BannerView>("shot", engine::adnet::AdSize::SmartBanner,
                                                                engine::adnet::AdPosition::Top);
      MobAdsNetwork::bannerView = banner;
      h.setScreen(size);
      ASSERT_TRUE(h.load(scene)) << h.error();
      h.step();
      h.ads().initialize([] {});
      h.run(0.5f);
      auto shown = MobAdsNetwork::bannerView;
      if (!shown->isLoaded()) shown->loadAd({});
      h.run(1.5f);
      shown->show();
      h.step(2);
      auto t = expectDrawnWithEverything(h, std::string("Banner over ") + scene + " " + at, size);
      const float clear = h.ads().screen().keptClear().x;
      EXPECT_GE(h.world().camera().viewport().y, clear - 0.5f);
      // Sideways the scenery goes on under the margin: no black bar between strip and view
      // (upright, past 4:3, bars are where the art ends).
      Rgb below = colourAt(*t, {size.x * 0.5f, clear - 2});
      if (size.x > size.y) {
        EXPECT_GT(below.r + below.g + below.b, 60) << "a bar in the margin";
      }
      MobAdsNetwork::bannerView = nullptr;
    }
  }
}

// Nothing of the last frame may show through: the bars, the backdrop (or the background
// where there is none) and the art paint every pixel, at any shape of screen.
TEST(Render, EveryPixelIsPaintedAtEveryScreenShape) {
  const auto scenes = engine::SceneCatalogue::all();
  const uint32_t kStale = 0xff00ffff;
  for (auto& [scene, file] : scenes) {
    test::Harness h;
    ASSERT_TRUE(h.load(scene)) << h.error();
    h.run(0.5f);
    for (Vec2 size : {Vec2{1280, 853}, Vec2{2400, 1080}, Vec2{900, 1200}}) {
      SCOPED_TRACE(scene + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
      sdl::OffscreenTarget t(int(size.x), int(size.y));
      ASSERT_TRUE(t.ok());
      engine::DrawList stale;
      stale.aspect = size.x / size.y;
      stale.background = {1, 0, 1, 1};
      t.renderer().draw(stale);
      ASSERT_EQ(t.pixel(0, 0), kStale);
      t.renderer().draw(h.engine().lastFrame());
      long left = 0;
      for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) left += t.pixel(x, y) == kStale;
      EXPECT_EQ(left, 0);
      if (size.x > 2000) t.savePng(picturePath(scene + " phone"));
    }
  }
}

class RenderCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.loadFile(kCheckScene)) << h.error();
    h.step();
    t = picture(h, "RenderCheck");
  }
  Rgb at(Vec2 world) const { return colourAt(*t, h.toScreen(world)); }
  test::Harness h;
  std::unique_ptr<sdl::OffscreenTarget> t;
};

TEST_F(RenderCheck, SpritesSitWhereTheWorldPutsThem) {
  EXPECT_TRUE(near(at({-5.2f, 3.3f}), kSky)) << "background";
  // The power button's face, and its darker bottom edge below it.
  EXPECT_TRUE(near(at({-3.35f, 0.75f}), kRed));
  EXPECT_TRUE(near(at({-3.0f, 0.39f}), kDarkRed));
  EXPECT_TRUE(near(at({-3.0f, 1.55f}), kRed));
  // Flipped upside down: the dark edge is on top.
  EXPECT_TRUE(near(at({3.0f, 1.61f}), kDarkRed));
  EXPECT_TRUE(near(at({3.0f, 0.45f}), kRed));
}

TEST_F(RenderCheck, RotationAndScaleTurnTheQuad) {
  // 1.4 wide, stretched to 2.1 along its own x, then turned a quarter: tall and narrow.
  Rgb inside = at({0.0f, 1.85f}), outside = at({-0.9f, 1.0f});
  EXPECT_LT(inside.r, 150) << "the turned button reaches up to y = 1.85";
  EXPECT_TRUE(near(outside, kSky)) << "and is only 1.4 wide";
}

TEST_F(RenderCheck, DragLayerDrawsAboveHigherOrdersOfLowerLayers) {
  Rgb overlap = at({0.5f, 1.0f});
  EXPECT_LT(overlap.r, 150) << "green next button over the yellow replay button";
  EXPECT_GT(overlap.g, 150);
}

TEST_F(RenderCheck, TintAlphaBlendsOverTheBackground) {
  EXPECT_TRUE(near(at({0.0f, -2.5f}), {kSky.r / 2, kSky.g / 2, kSky.b / 2}, 4));
}

TEST_F(RenderCheck, PanelsFillFromTheLeft) {
  EXPECT_TRUE(near(at({-0.75f, 2.8f}), kRed));
  Rgb behind{(kSky.r * 3 + kOutline.r) / 4, (kSky.g * 3 + kOutline.g) / 4, (kSky.b * 3 + kOutline.b) / 4};
  EXPECT_TRUE(near(at({0.75f, 2.8f}), behind, 4)) << "the empty half shows the panel behind";
  EXPECT_TRUE(near(at({1.55f, 3.15f}), kSky, 4)) << "the rounded corner is cut off";
}

TEST_F(RenderCheck, TextIsCentredOnItsObjectAtItsHeight) {
  Vec2 a = h.toScreen({-3.0f, -0.6f}), b = h.toScreen({3.0f, -1.4f});
  int left = t->width(), right = 0, top = t->height(), bottom = 0;
  for (int y = int(a.y); y < int(b.y); ++y)
    for (int x = int(a.x); x < int(b.x); ++x)
      if (near(colourAt(*t, {float(x), float(y)}), kOutline, 30)) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  ASSERT_LT(left, right) << "no text drawn";
  Vec2 centre = h.toScreen({0, -1});
  EXPECT_NEAR((left + right) / 2.0, centre.x, 8);
  float em = h.toScreen({0, 0}).y - h.toScreen({0, 0.6f}).y;
  EXPECT_GT(bottom - top, em * 0.6) << "letters about as tall as the text's height";
  EXPECT_LT(bottom - top, em * 1.1);
}

TEST(Render, LetterboxBarsScreenItemsAndParticles) {
  test::Harness h;
  engine::DrawList frame;
  frame.background = {0.5f, 0.8f, 0.4f, 1};
  engine::DrawItem spark;
  spark.kind = engine::DrawItem::Kind::Particle;
  spark.art = "common/button-power";
  spark.xf = engine::Affine::trs({0, 0}, 0, {1.4f, 1.4f});
  frame.world.push_back(spark);
  engine::DrawItem missing = spark;
  missing.art = "common/no-such-art";
  missing.xf = engine::Affine::trs({2, 0}, 0, {1.4f, 1.4f});
  frame.world.push_back(missing);
  frame.world.push_back(missing);
  // The overlay covers the left quarter of the whole window, bars included.
  engine::DrawItem veil;
  veil.kind = engine::DrawItem::Kind::Panel;
  veil.xf = engine::Affine::trs({0.125f, 0.5f}, 0, {0.25f, 1});
  frame.overlay.push_back(veil);

  sdl::OffscreenTarget t(1600, 800);  // wider than 3:2: the scene's colour goes on past the view
  t.renderer().draw(frame);
  t.savePng(picturePath("Letterbox"));
  EXPECT_TRUE(near(colourAt(t, {1500, 400}), {128, 204, 102}, 1)) << "past the view, short of 21:9";
  EXPECT_TRUE(near(colourAt(t, {1300, 400}), {128, 204, 102}, 1)) << "inside the view";
  EXPECT_TRUE(near(colourAt(t, {100, 400}), {255, 255, 255}, 0)) << "overlay over the left bar";
  EXPECT_TRUE(near(colourAt(t, {800 - 41, 400 + 30}), kRed)) << "the particle in the middle";
  EXPECT_TRUE(near(colourAt(t, {1022, 360}), {184, 196, 204})) << "a grey card where the art is missing";
  EXPECT_TRUE(near(colourAt(t, {1022, 400}), kOutline)) << "crossed out";
  int reports = 0;
  for (auto& line : h.log()) reports += line.find("no art file for \"common/no-such-art\"") != std::string::npos;
  EXPECT_EQ(reports, 1) << "a missing picture is reported once";
}

// Scenery goes on past the 3:2 view to the edges of screens from 4:3 to 21:9, its edge
// pixels stretched; anything else that reaches into the view is drawn whole, what lies
// wholly outside it stays unseen, and bars show only past those shapes.
TEST(Render, BackdropsBleedToTheEdgesOfWideAndTallScreens) {
  test::Harness h;
  engine::DrawList frame;
  frame.background = {0.5f, 0.8f, 0.4f, 1};
  engine::DrawItem field;
  field.art = "farm/field";  // sky over grass, the whole view
  field.xf = engine::Affine::trs({0, 0}, 0, {10.8f, 7.2f});
  field.backdrop = true;
  engine::DrawItem prop = field;  // not scenery, reaching past the view's right edge
  prop.art = "common/fader-black";
  prop.backdrop = false;
  prop.xf = engine::Affine::trs({5.4f, -1.8f}, 0, {2, 1});
  engine::DrawItem belt = prop;  // scenery that runs off one side: drawn on, not stretched
  belt.backdrop = true;
  belt.xf = engine::Affine::trs({-5.4f, 1.8f}, 0, {2, 1});
  engine::DrawItem offStage = prop;  // waiting beside the view
  offStage.xf = engine::Affine::trs({6.6f, 1.8f}, 0, {1, 1});
  frame.world = {field, prop, belt, offStage};
  const Rgb kBlack{0, 0, 0};
  struct Screen {
    int w, h;
    Vec2 px;
    bool black;
    const char* what;
  };
  // 2400 x 1080: the view is 1620 wide from x = 390, 150 pixels a unit.
  const Screen cases[] = {
      {2400, 1080, {100, 100}, false, "the sky goes on to the left edge of a 20:9 phone"},
      {2400, 1080, {2300, 1000}, false, "the grass to its right edge"},
      {2400, 1080, {1950, 810}, true, "a prop is drawn in the view"},
      {2400, 1080, {2100, 810}, true, "and whole past its edge"},
      {2400, 1080, {2250, 810}, false, "as far as its art"},
      {2400, 1080, {2190, 270}, false, "a prop wholly beside the view is off stage"},
      {2400, 1080, {300, 270}, true, "a belt marked as scenery goes on past the view"},
      {2400, 1080, {200, 270}, false, "as far as its art, not stretched"},
      {3000, 1080, {50, 100}, true, "past 21:9 a bar"},
      {3000, 1080, {300, 100}, false, "short of it the sky"},
      {1440, 1080, {720, 40}, false, "4:3: the sky goes on up"},
      {1440, 1080, {720, 1060}, false, "and the grass down"},
      {1280, 1080, {640, 20}, true, "taller than 4:3: a bar"},
  };
  for (const Screen& c : cases) {
    sdl::OffscreenTarget t(c.w, c.h);
    t.renderer().draw(frame);
    if (c.black) EXPECT_TRUE(near(colourAt(t, c.px), kBlack, 3)) << c.what << " (" << c.w << "x" << c.h << ")";
    else EXPECT_FALSE(near(colourAt(t, c.px), kBlack, 40)) << c.what << " (" << c.w << "x" << c.h << ")";
  }
  // The sky past the view is the sky's own colour at that height.
  sdl::OffscreenTarget t(2400, 1080);
  t.renderer().draw(frame);
  EXPECT_TRUE(near(colourAt(t, {100, 100}), colourAt(t, {400, 100}), 4));
  EXPECT_TRUE(near(colourAt(t, {2300, 1000}), colourAt(t, {2000, 1000}), 4));
}

TEST(Render, ScreenshotOptionWritesThePngOfTheLastFrame) {
  std::string file = picturePath("cli_screenshot");
  std::remove(file.c_str());
  Options opt;
  opt.sceneFile = kCheckScene;
  opt.screenshot = file;
  opt.frames = 3;
  opt.log = "warn";
  opt.data = SPUD_DATA_DIR;
  opt.prefs = (fs::temp_directory_path() / "spud-screenshot-prefs.json").string();
  ASSERT_EQ(runSession(opt, nullptr), 0);
  auto png = sdl::OffscreenTarget::fromPng(file);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width(), 1280);
  EXPECT_EQ(png->height(), 853);
  EXPECT_GT(variety(*png), 0.005);
  {
    test::Harness h;  // one world at a time: gone before the next run
    EXPECT_TRUE(near(colourAt(*png, h.toScreen({-3.35f, 0.75f})), kRed));
  }

  // --window draws it for another screen; a malformed size is refused.
  std::string error;
  char prog[] = "spudworks", flag[] = "--window", wide[] = "2400x1080";
  char* argv[] = {prog, flag, wide};
  ASSERT_TRUE(parseOptions(3, argv, opt, error)) << error;
  ASSERT_EQ(runSession(opt, nullptr), 0);
  png = sdl::OffscreenTarget::fromPng(file);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width(), 2400);
  EXPECT_EQ(png->height(), 1080);
  for (const char* bad : {"2400", "2400x", "x1080", "12x12", "2400x1080x1", "wide"}) {
    char value[32];
    std::snprintf(value, sizeof value, "%s", bad);
    char* badArgv[] = {prog, flag, value};
    Options o;
    error.clear();
    EXPECT_FALSE(parseOptions(3, badArgv, o, error)) << bad;
    EXPECT_NE(error.find("--window"), std::string::npos) << bad << ": " << error;
  }
}

// The gallery: one contact sheet per scene of a whole autoplay run, the loading screen once
// for each look (without the stations' map, and with it), each with its start, the moments
// pressed and its end.
TEST(Render, GalleryWritesOneContactSheetPerScene) {
  const fs::path dir = fs::temp_directory_path() / "spud-gallery-test";
  fs::remove_all(dir);
  Options opt;
  opt.gallery = dir.string();
  opt.autoplay = true;
  opt.headless = true;
  opt.log = "warn";
  opt.data = SPUD_DATA_DIR;
  opt.prefs = (fs::temp_directory_path() / "spud-gallery-prefs.json").string();
  std::remove(opt.prefs.c_str());
  test::resetFlowStatics();  // a new run, whatever an earlier test left
  ASSERT_EQ(runSession(opt, nullptr), 0);
  std::map<std::string, std::unique_ptr<sdl::OffscreenTarget>> sheets;
  for (auto& f : fs::directory_iterator(dir))
    sheets[f.path().filename().string()] = sdl::OffscreenTarget::fromPng(f.path());
  std::vector<std::string> names;
  for (auto& [name, png] : sheets) names.push_back(name);
  ASSERT_GE(names.size(), 13u);
  EXPECT_EQ(names.front(), "01-LoadingScene.png");
  const auto loading =
      std::count_if(names.begin(), names.end(), [](auto& n) { return n.find("LoadingScene") != std::string::npos; });
  EXPECT_GE(loading, 2);
  EXPECT_LE(loading, 10) << "the menus' way and the map at each of its nine places at most";
  for (const char* scene : {"1--MainMenu-Scene", "3--FarmingPotatoes", "5--MiniGame", "12--Final-Scene"})
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [&](auto& n) { return n.find(scene) != std::string::npos; }), 1)
        << scene;
  // The farm has a row of moments or more, each a picture of the scene.
  const auto& farm =
      *std::find_if(sheets.begin(), sheets.end(), [](auto& s) { return s.first.find("Farming") != std::string::npos; });
  ASSERT_TRUE(farm.second);
  EXPECT_GT(farm.second->width(), 3 * 480);
  EXPECT_GT(farm.second->height(), 2 * 320);
  EXPECT_GT(variety(*farm.second), 0.2);
  fs::remove_all(dir);
  std::remove(opt.prefs.c_str());
}

}  // namespace
