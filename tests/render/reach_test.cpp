// What a child sees and reaches: the whole game played by its autoplay players, and every
// button, every object offered to a finger and every drop target checked as it comes into
// play: drawn wholly inside the 3:2 view, not covered, and touched where it is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "backends/sdl/offscreen_target.h"
#include "engine/core/time.h"
#include "engine/scene/collider.h"
#include "engine/scene/sprite.h"
#include "engine/scene/ui_button.h"
#include "engine/scene/ui_image.h"
#include "game/flow/level_script.h"
#include "tests/harness/harness.h"

namespace {
using engine::Affine;
using engine::Bounds;
using engine::DrawItem;
using engine::DrawList;
using engine::GameObject;
using engine::Vec2;

enum class Role { Button, Draggable, Target };
const char* roleName(Role r) {
  return r == Role::Button ? "button" : r == Role::Draggable ? "draggable" : "drop target";
}

// Hint markers point at things and are drawn over them on purpose.
bool isHint(const std::string& art) { return art.find("hint") != std::string::npos; }

struct Piece {
  std::string art;  // empty for a plain panel
  Affine xf;
};

// The pictures of an object and its shown children, as the world draws them.
void piecesOf(GameObject& o, std::vector<Piece>& out) {
  if (!o.activeInTree()) return;
  float press = o.button() && o.button()->pressed ? 0.9f : 1.0f;
  if (engine::Sprite* s = o.sprite(); s && s->visible && !s->art.empty() && s->tint.a > 0 && !isHint(s->art))
    out.push_back({s->art, o.worldMatrix().scaled(s->size * press)});
  if (engine::UIImage* im = o.uiImage(); im && im->color.a > 0 && !isHint(im->art))
    out.push_back({im->art, o.worldMatrix().scaled(im->size * press)});
  for (size_t i = 0; i < o.childCount(); ++i) piecesOf(*o.child(i), out);
}

Bounds quadBounds(const Affine& xf) {
  Bounds b;
  for (Vec2 c : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f}, Vec2{-0.5f, 0.5f}}) b.add(xf.apply(c));
  return b;
}

bool sameXf(const Affine& a, const Affine& b) {
  auto near = [](float x, float y) { return std::abs(x - y) < 1e-3f; };
  return near(a.a, b.a) && near(a.b, b.b) && near(a.c, b.c) && near(a.d, b.d) && near(a.tx, b.tx) && near(a.ty, b.ty);
}

// What the child saw in one frame, and where each thing that may be touched was drawn.
struct Seen {
  DrawList frame;
  std::map<GameObject*, std::vector<Piece>> pieces;
  std::map<GameObject*, Bounds> hits;
};

Bounds hitOf(GameObject& o, Role role) {
  if (role == Role::Button) return o.button()->rect();
  return o.collider() ? o.collider()->bounds() : Bounds{};
}

class ReachCheck {
 public:
  explicit ReachCheck(test::Harness& h) : h_(h), target_(1280, 853) {}

  // The pictures an object is known by: its own, and for a target (a hole, a doorway)
  // those of the thing it belongs to.
  std::vector<Piece> ownPieces(GameObject& o, Role role) const {
    std::vector<Piece> own;
    piecesOf(role == Role::Target && o.parent() ? *o.parent() : o, own);
    return own;
  }

  // Problems with one thing in play, empty when there are none; `carried` is not counted
  // as covering anything.
  std::string problems(const Seen& seen, GameObject& o, const std::vector<Piece>& own, Role role, GameObject* carried) {
    std::ostringstream out;
    if (own.empty()) return "nothing of it is drawn";
    Bounds art;
    for (const Piece& p : own) {
      Bounds q = quadBounds(p.xf);
      art.add(q.min);
      art.add(q.max);
    }
    const DrawList& f = seen.frame;
    Bounds hit = seen.hits.count(&o) ? seen.hits.at(&o) : hitOf(o, role);
    // A target may be part of something bigger (a truck parked at the edge): its
    // doorway is what must be in sight.
    const Bounds& shown = role == Role::Target ? hit : art;
    float hw = f.halfHeight * 1.5f, hh = f.halfHeight, eps = 0.02f;
    Vec2 c0 = f.cameraCenter;
    if (shown.min.x < c0.x - hw - eps || shown.max.x > c0.x + hw + eps || shown.min.y < c0.y - hh - eps ||
        shown.max.y > c0.y + hh + eps)
      out << (role == Role::Target ? "touched" : "drawn") << " at x " << shown.min.x << ".." << shown.max.x << ", y "
          << shown.min.y << ".." << shown.max.y << ", past the view; ";
    if (!hit.intersects(art))
      out << "touched at x " << hit.min.x << ".." << hit.max.x << ", y " << hit.min.y << ".." << hit.max.y
          << ", away from its art; ";
    if (std::string cover = coverAt(seen, own, art.center(), carried); !cover.empty()) out << cover;
    return out.str();
  }

  void check(const Seen& seen, GameObject& o, Role role, GameObject* carried = nullptr) {
    std::vector<Piece> own = seen.pieces.count(&o) ? seen.pieces.at(&o) : ownPieces(o, role);
    std::string p = problems(seen, o, own, role, carried);
    ++checked_[role];
    if (!p.empty())
      ADD_FAILURE() << "\"" << h_.sceneName() << "\", " << roleName(role) << " \"" << o.path() << "\" at "
                    << engine::Time::realTime() << " s of game time: " << p;
  }

  int checked(Role r) { return checked_[r]; }
  void countFader(bool on) { countFader_ = on; }

 private:
  // What is drawn over a point of the object's art, as a sentence; empty when the point
  // shows through. What is drawn after the object's last piece and over the point is drawn
  // again on black and on white: where the two differ, the point shows through.
  std::string coverAt(const Seen& seen, const std::vector<Piece>& own, Vec2 at, GameObject* carried) {
    const DrawList& f = seen.frame;
    std::vector<const DrawItem*> all;
    for (const DrawItem& it : f.world) all.push_back(&it);
    size_t worldCount = all.size();
    for (const DrawItem& it : f.ui) all.push_back(&it);
    long last = -1;
    for (size_t i = 0; i < all.size(); ++i)
      for (const Piece& p : own)
        if (all[i]->art == p.art && all[i]->kind != DrawItem::Kind::Text && sameXf(all[i]->xf, p.xf)) last = long(i);
    if (last < 0) return "not in the picture drawn; ";
    std::vector<Piece> skip;
    if (carried) piecesOf(*carried, skip);
    DrawList over;
    over.cameraCenter = f.cameraCenter;
    over.halfHeight = f.halfHeight;
    over.aspect = f.aspect;
    std::string names;
    for (size_t i = size_t(last) + 1; i < all.size(); ++i) {
      const DrawItem& it = *all[i];
      if (it.kind == DrawItem::Kind::Text || it.kind == DrawItem::Kind::Particle || isHint(it.art)) continue;
      if (!quadBounds(it.xf).contains(at)) continue;
      if (std::any_of(skip.begin(), skip.end(), [&](const Piece& p) { return p.art == it.art && sameXf(p.xf, it.xf); }))
        continue;
      (i < worldCount ? over.world : over.ui).push_back(it);
      names += (it.art.empty() ? std::string("a panel") : it.art) + ", ";
    }
    if (countFader_) over.overlay = f.overlay;
    over.ads = f.ads;
    if (over.world.empty() && over.ui.empty() && over.overlay.empty() && over.ads.empty()) return "";
    Vec2 px = h_.toScreen(at);
    auto shade = [&](engine::Color bg) {
      over.background = bg;
      target_.renderer().draw(over);
      return target_.pixel(int(px.x), int(px.y));
    };
    uint32_t onBlack = shade({0, 0, 0, 1}), onWhite = shade({1, 1, 1, 1});
    int through = 0;
    for (int shift : {24, 16, 8})
      through = std::max(through, int(onWhite >> shift & 255) - int(onBlack >> shift & 255));
    // More than a third of its colour hidden: a child sees something else there.
    if (through > 170) return "";
    if (!over.overlay.empty()) names += "the screen fader, ";
    if (!over.ads.empty()) names += "an ad, ";
    std::ostringstream out;
    out << "covered at (" << at.x << ", " << at.y << ") by " << names << "letting " << through * 100 / 255
        << "% through; ";
    return out.str();
  }

  test::Harness& h_;
  sdl::OffscreenTarget target_;
  std::map<Role, int> checked_;
  bool countFader_ = true;
};

TEST(Reach, EverythingAChildMustTouchIsInSightUncoveredAndTouchedWhereItIsDrawn) {
  test::Harness h;
  ReachCheck check(h);
  std::set<engine::UIButton*> usable;   // usable in the last frame
  std::set<engine::UIButton*> waiting;  // became usable; checked once the screen is still
  std::set<GameObject*> offeredSeen, targetsSeen;
  std::string scene;
  Seen before;  // the last frame, where the press of this frame landed
  std::vector<engine::Color> lastOverlay;
  constexpr int kStill = 20;
  int stillFor = 0;
  bool lastStill = false;
  int framesSinceAd = 0;
  Seen now, last;  // this frame's picture and the one before
  // Where everything a press may land on was drawn, before the press moves it.
  auto snapshot = [&] {
    before.frame = h.engine().lastFrame();
    before.pieces.clear();
    before.hits.clear();
    if (!h.engine().inputQueue().empty())
      h.world().forEachObject([&](GameObject& o) {
        if (o.collider() && o.activeInTree()) {
          piecesOf(o, before.pieces[&o]);
          before.hits[&o] = o.collider()->bounds();
        }
      });
  };
  auto look = [&] {
    auto& w = h.world();
    // The picture of a frame that opens a scene is still of the last scene.
    if (h.sceneName() != scene) {
      scene = h.sceneName();
      usable.clear();
      waiting.clear();
      offeredSeen.clear();
      targetsSeen.clear();
      now = {};
      return;
    }
    last = std::move(now);
    now = Seen{h.engine().lastFrame(), {}, {}};
    // Buttons: once they can be pressed and the screen has stopped fading.
    std::set<engine::UIButton*> usableNow;
    w.forEachObject([&](GameObject& o) {
      if (o.button() && o.button()->interactable && o.activeInTree()) usableNow.insert(o.button());
    });
    for (engine::UIButton* b : usableNow)
      if (!usable.count(b)) waiting.insert(b);
    // One pressed before the screen was still is checked as the press found it.
    for (auto it = waiting.begin(); it != waiting.end();) {
      if (usableNow.count(*it) && !(*it)->pressed) {
        ++it;
        continue;
      }
      // Not one that came and was pressed at once (a pop-up answered by the player), nor
      // a tap meant for an ad in front.
      if ((*it)->pressed && last.pieces.count(&(*it)->gameObject()) && framesSinceAd > 5) {
        check.countFader(lastStill);
        check.check(last, (*it)->gameObject(), Role::Button);
      }
      it = waiting.erase(it);
    }
    usable = usableNow;
    std::vector<engine::Color> overlay;
    for (const DrawItem& it : now.frame.overlay) overlay.push_back(it.color);
    bool same = overlay.size() == lastOverlay.size() &&
                std::equal(overlay.begin(), overlay.end(), lastOverlay.begin(),
                           [](auto& a, auto& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; });
    // A screen fading out is leaving: what waited for a still screen is not met there.
    if (!overlay.empty() && (lastOverlay.empty() || overlay[0].a > lastOverlay[0].a)) waiting.clear();
    lastOverlay = overlay;
    stillFor = same ? stillFor + 1 : 0;
    // A fade is a moment; a veil that stays is what a child meets.
    check.countFader(stillFor > 0);
    if (stillFor >= kStill && !h.ads().front()) {
      for (engine::UIButton* b : waiting) check.check(now, b->gameObject(), Role::Button);
      waiting.clear();
    }
    lastStill = stillFor > 0;
    framesSinceAd = h.ads().front() ? 0 : framesSinceAd + 1;
    for (engine::UIButton* b : waiting) {
      piecesOf(b->gameObject(), now.pieces[&b->gameObject()]);
      now.hits[&b->gameObject()] = b->rect();
    }
    // What the station offered to the press of this frame, as it was drawn before it, and
    // the targets the carried object was tried on, under it.
    if (LevelScript* station = h.firstScript<LevelScript>()) {
      // A press in a scene's first frame found nothing drawn yet: the next press is checked.
      if (!before.frame.world.empty())
        for (GameObject* o : station->offered())
          if (offeredSeen.insert(o).second && o->activeInTree()) check.check(before, *o, Role::Draggable);
      for (const GameObject* t : station->targetsTried())
        if (targetsSeen.insert(const_cast<GameObject*>(t)).second)
          check.check(now, *const_cast<GameObject*>(t), Role::Target, station->selectedItem);
    }
  };
  std::string stuck = h.autoplay("12. Final Scene", snapshot, look);
  EXPECT_EQ(stuck, "");
  // The check saw play: buttons on every screen, things to carry and places to put them.
  EXPECT_GT(check.checked(Role::Button), 20);
  EXPECT_GT(check.checked(Role::Draggable), 20);
  EXPECT_GT(check.checked(Role::Target), 8);
}

}  // namespace
