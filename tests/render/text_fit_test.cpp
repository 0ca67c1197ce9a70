// The grown-ups' text in every language the game has, measured with the window's own font:
// every line of every scene fits the panel or button it is drawn on (and stays clear of the
// switches beside it), and the menu's pop-ups, the corner and the gate are drawn in each
// language for a person to look at.
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "backends/sdl/offscreen_target.h"
#include "backends/sdl/text_cache.h"
#include "engine/core/prefs.h"
#include "engine/core/text_catalogue.h"
#include "engine/scene/ui_image.h"
#include "engine/scene/ui_text.h"
#include "game/parents/parental_gate.h"
#include "game/parents/settings.h"
#include "game/rooms.h"
#include "tests/game/flow_statics.h"
#include "tests/harness/harness.h"

namespace {
using engine::Bounds;
using engine::GameObject;
using engine::TextCatalogue;
using engine::Vec2;

// The window's font, asked for a line's width in ems.
class Font {
 public:
  Font() {
    TTF_Init();
    font_ = TTF_OpenFont(sdl::TextCache::fontPath().c_str(), kEm);
  }
  ~Font() {
    if (font_) TTF_CloseFont(font_);
    TTF_Quit();
  }
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  bool ok() const { return font_ != nullptr; }
  float ems(const std::string& line) const {
    int w = 0, h = 0;
    TTF_SizeUTF8(font_, line.c_str(), &w, &h);
    return float(w) / float(kEm);
  }

 private:
  static constexpr int kEm = 200;
  TTF_Font* font_ = nullptr;
};

// An image's place in the world, shown or hidden.
Bounds rectOf(const GameObject& o) {
  Bounds b;
  Vec2 h = o.uiImage()->size * 0.5f;
  engine::Affine m = o.worldMatrix();
  for (Vec2 p : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) b.add(m.apply(p));
  return b;
}

// A full-screen veil is no panel: a line on it fits the view.
bool isPanel(const GameObject& o, const Bounds& view) {
  if (!o.uiImage()) return false;
  Bounds r = rectOf(o);
  return r.max.x - r.min.x < (view.max.x - view.min.x) * 0.95f;
}

// The line as it is shown; the gate's question at its longest in that language.
std::string shown(const GameObject& o) {
  if (ParentalGate::instance && &o == &ParentalGate::instance->question->gameObject()) {
    int longest = 0;
    for (int d = 0; d < 10; ++d)
      if (TextCatalogue::lookup(ParentalGate::kWords[d]).size() >
          TextCatalogue::lookup(ParentalGate::kWords[longest]).size())
        longest = d;
    return ParentalGate::questionFor(std::vector<int>(size_t(std::max(1, ParentalGate::instance->digits)), longest));
  }
  return TextCatalogue::lookup(o.uiText()->text);
}

struct Screen {
  const char* name;
  Vec2 px;
};
// The desktop window and the smallest phone, upright and sideways.
const Screen kScreens[] = {{"1280x800", {1280, 800}}, {"phone upright", {412, 915}}, {"phone sideways", {915, 412}}};

TEST(TextFit, EveryLineOfEverySceneFitsItsBoxInEveryLanguage) {
  Font font;
  ASSERT_TRUE(font.ok()) << "no font at " << sdl::TextCache::fontPath();
  for (const Room& room : rooms()) {
    for (const Screen& screen : kScreens) {
      test::resetFlowStatics();
      test::Harness h;
      h.setScreen(screen.px);
      ASSERT_TRUE(h.load(room.scene)) << h.error();
      h.step(2);
      const engine::Camera& cam = h.world().camera();
      Bounds view;
      view.add(cam.center - Vec2{cam.halfWidth(), cam.halfHeight});
      view.add(cam.center + Vec2{cam.halfWidth(), cam.halfHeight});
      for (const std::string& code : Settings::languages()) {
        TextCatalogue::setLanguage(code);
        SCOPED_TRACE(std::string(room.scene) + ", " + screen.name + ", " + code);
        h.world().forEachObject([&](GameObject& o) {
          const engine::UIText* t = o.uiText();
          if (!t || t->text.empty()) return;
          const std::string line = shown(o);
          ASSERT_FALSE(line.empty()) << o.path();
          const Vec2 at = o.worldMatrix().apply({0, 0});
          const float scale = std::abs(o.worldScale().y);
          const float half = font.ems(line) * t->height * scale / 2, tall = t->height * scale / 2;
          // The nearest panel or button under the line, else the view; a little margin inside.
          const GameObject* box = &o;
          while (box && !isPanel(*box, view)) box = box->parent();
          Bounds area = box ? rectOf(*box) : view;
          const float margin = box ? 0.08f : 0.f;
          EXPECT_LE(at.x + half, area.max.x - margin + 1e-3f)
              << o.path() << " \"" << line << "\" runs out on the right by " << at.x + half - area.max.x + margin;
          EXPECT_GE(at.x - half, area.min.x + margin - 1e-3f)
              << o.path() << " \"" << line << "\" runs out on the left by " << area.min.x + margin - (at.x - half);
          // A switch or key beside it in its row: the line ends before it.
          for (const GameObject* up = &o; up && up != box; up = up->parent()) {
            const GameObject* row = up->parent();
            if (!row) break;
            for (size_t i = 0; i < row->childCount(); ++i) {
              const GameObject* other = row->child(i);
              if (other == up || !other->uiImage()) continue;
              Bounds r = rectOf(*other);
              bool level = r.min.y < at.y + tall && r.max.y > at.y - tall;
              bool across = r.min.x < at.x + half && r.max.x > at.x - half;
              EXPECT_FALSE(level && across) << o.path() << " \"" << line << "\" runs into " << other->path();
            }
          }
        });
      }
      TextCatalogue::setLanguage(Settings::languages().front());
    }
  }
}

// What a person looks at: each pop-up of the menus and the corner, in every language.
struct Shown {
  const char* scene;
  const char* name;
  std::vector<const char*> open;  ///< objects made active, outermost first
  bool helloRead = true, adsAnswered = true;
  bool storageRefused = false;  ///< a browser that keeps no site data
};

TEST(TextFit, PicturesOfThePopUpsAndTheCornerInEveryLanguage) {
  const std::vector<Shown> shots{
      {"1. MainMenu Scene", "consent", {}, true, false},
      {"1. MainMenu Scene", "hello", {}, false, false},
      {"1. MainMenu Scene", "privacy", {"PrivacyPopUp"}},
      {"1. MainMenu Scene", "exit", {"ExitConfirm", "ExitConfirm/ExitPopBg"}},
      {"1. MainMenu Scene", "corner", {"ParentsCorner/Veil"}},
      {"1. MainMenu Scene", "kept", {"ParentsCorner/Veil", "ParentsCorner/Veil/Kept"}},
      {"1. MainMenu Scene", "start-again", {"ParentsCorner/Veil", "ParentsCorner/Veil/Confirm"}},
      {"1. MainMenu Scene", "gate", {}},
      {"1. MainMenu Scene", "storage", {}, true, true, true},
      {"1. MainMenu Scene", "corner-storage-off", {"ParentsCorner/Veil"}, true, true, true},
      {"2. Selection Scene", "video", {"VideoAdPopUp"}},
      {"2. Selection Scene", "no-internet", {"NoInternetPopUp"}},
      {"2. Selection Scene", "no-video", {"RewardedVideoNotAvailablePopUp"}},
      {"9. Frying Scene", "rate-us", {"RateUs/PopUp"}},
  };
  std::filesystem::create_directories(SPUD_PICTURES_DIR);
  std::map<std::string, std::vector<uint32_t>> english;  // each shot's pixels in the source language
  for (const std::string& code : Settings::languages()) {
    for (const Shown& s : shots) {
      SCOPED_TRACE(code + " " + s.name);
      test::resetFlowStatics();
      test::Harness h;
      h.setScreen({1280, 800});
      // The first launch's hello note read and its ads question answered, or not yet.
      if (s.helloRead) engine::Prefs::setInt("Consent", 1);
      if (s.adsAnswered) engine::Prefs::setInt("ConsentSet", 0);
      if (s.storageRefused) engine::Prefs::setHostRefuses("site data blocked");
      ASSERT_TRUE(h.load(s.scene)) << h.error();
      h.run(2);  // the scene faded in
      TextCatalogue::setLanguage(code);
      for (const char* path : s.open) {
        GameObject* o = h.find(path);
        ASSERT_NE(o, nullptr) << path;
        o->setActive(true);
      }
      if (std::string(s.name) == "gate") ParentalGate::instance->ask([] {});
      h.step(2);
      sdl::OffscreenTarget t(1280, 800);
      t.renderer().draw(h.engine().lastFrame());
      t.savePng(std::string(SPUD_PICTURES_DIR) + "/text-" + code + "-" + s.name + ".png");
      std::vector<uint32_t> pixels;
      for (int y = 0; y < 800; y += 2)
        for (int x = 0; x < 1280; x += 2) pixels.push_back(t.pixel(x, y));
      if (code == Settings::languages().front()) english[s.name] = pixels;
      else EXPECT_NE(pixels, english[s.name]) << "the words are drawn in " << code;
    }
  }
  TextCatalogue::setLanguage(Settings::languages().front());
}

}  // namespace
