#include "engine/scene/world.h"

#include <algorithm>
#include <cstdint>

#include "engine/particles/particle_emitter.h"
#include "engine/render/draw_list.h"
#include "engine/scene/game_object.h"
#include "engine/scene/screen_layer.h"
#include "engine/scene/script.h"
#include "engine/scene/sprite.h"
#include "engine/scene/ui_button.h"
#include "engine/scene/ui_image.h"
#include "engine/scene/ui_text.h"

namespace engine {

void World::draw(DrawList& out) {
  out.ui.clear();
  out.overlay.clear();
  out.ads.clear();
  out.cameraCenter = camera_.center;
  out.halfHeight = camera_.halfHeight;
  out.aspect = camera_.aspect;
  out.keptClear = camera_.keptClear();
  out.background = camera_.background;

  // Sort packed keys (layer, order, then hierarchy order) of what the walk met, then write
  // each item once, in its place: building the items first and moving them into order
  // made the sort the frame's main cost.
  auto& keys = drawKeys_;
  auto& pending = drawPending_;
  auto& particles = drawParticles_;
  keys.clear();
  pending.clear();
  particles.clear();
  // One walk per tree, carrying the parent's matrix; a hidden object hides its subtree.
  // It also gathers the scripts of the overlay pass.
  auto& all = overlayScripts_;
  all.clear();
  auto visit = [&](auto& self, GameObject& o, const Affine* parent) -> void {
    if (!o.activeOwn() || o.destroyedSelf()) return;
    for (auto& sc : o.scripts()) all.emplace_back(&o, sc.get());
    Affine m = parent ? *parent * o.localMatrix() : o.localMatrix();
    float press = o.button() && o.button()->pressed ? 0.9f : 1.0f;
    if (Sprite* s = o.sprite(); s && s->visible && !s->art.empty() && s->tint.a > 0) {
      uint64_t order = uint64_t(uint32_t(s->order) ^ 0x80000000u);  // signed order, sorted as unsigned
      keys.push_back(uint64_t(s->layer) << 62 | order << 30 | pending.size());
      pending.push_back({s, m.scaled(s->size * press), 0});
    }
    if (ParticleEmitter* pe = o.particles()) {
      size_t first = particles.size();
      pe->drawItems(particles);
      uint64_t order = uint64_t(uint32_t(pe->order) ^ 0x80000000u);
      for (size_t i = first; i < particles.size(); ++i) {
        keys.push_back(uint64_t(pe->layer) << 62 | order << 30 | pending.size());
        pending.push_back({nullptr, {}, uint32_t(i)});
      }
    }
    if (UIImage* im = o.uiImage(); im && im->color.a > 0) {
      DrawItem& it = out.ui.emplace_back();
      it.kind = im->art.empty() ? DrawItem::Kind::Panel : DrawItem::Kind::Art;
      it.art = im->art;
      it.xf = m.scaled(im->size * press);
      it.color = im->color;
      it.fill = im->fill;
      it.corner = 0.25f;
    }
    if (UIText* tx = o.uiText(); tx && !tx->text.empty() && tx->color.a > 0) {
      DrawItem& it = out.ui.emplace_back();
      it.kind = DrawItem::Kind::Text;
      it.text = tx->text;
      it.xf = m.scaled({tx->height, tx->height});
      it.color = tx->color;
    }
    for (size_t i = 0; i < o.childCount(); ++i) self(self, *o.child(i), &m);
  };
  for (size_t i = 0; i < roots_.size(); ++i) visit(visit, *roots_[i], nullptr);
  for (size_t i = 0; i < kept_.size(); ++i) visit(visit, *kept_[i], nullptr);
  // Most frames meet the same keys as the last one: keep its order then.
  if (keys != drawKeysMet_) {
    drawKeysMet_ = keys;
    std::sort(keys.begin(), keys.end());
    drawKeysSorted_ = keys;
  }
  const auto& sorted = drawKeysSorted_;
  constexpr uint64_t kIndex = (uint64_t(1) << 30) - 1;
  // Last frame's items are written over: their strings keep their buffers.
  out.world.resize(sorted.size());
  for (size_t i = 0; i < sorted.size(); ++i) {
    const PendingDraw& p = pending[sorted[i] & kIndex];
    DrawItem& it = out.world[i];
    if (!p.sprite) {
      it = std::move(particles[p.particle]);
      continue;
    }
    it.kind = DrawItem::Kind::Art;
    it.art = p.sprite->art;
    it.xf = p.xf;
    it.color = p.sprite->tint;
    it.flipY = p.sprite->flipY;
    it.fill = 1.0f;
    it.text.clear();
    it.corner = 0.0f;
    it.backdrop = p.sprite->backdrop;
  }

  // The overlay pass: scripts draw over the whole screen (the fader advances here).
  for (auto& [o, s] : all)
    if (!o->destroyed() && s->started_ && s->enabled && !o->isRemoved(s)) s->onOverlay();
  out.overlay = std::move(overlayItems_);
  overlayItems_.clear();
  for (ScreenLayer* l : layers_) l->draw(out.ads);
}

void World::addOverlay(DrawItem item) {
  // A see-through overlay would still cost a pass over the whole screen.
  if (item.color.a > 0) overlayItems_.push_back(std::move(item));
}

}  // namespace engine
