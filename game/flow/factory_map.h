#pragma once
#include <functional>

#include "engine/script_api.h"
#include "game/flow/factory_run.h"

/// The small picture map of the stations in play order (the farm, then the factory's):
/// the finished ones ticked, the next one glowing. A tap on the glow answers only where
/// the scene asks for it (the stage selection carries on there).
class FactoryMap : public engine::Script {
 public:
  // One place drawn for each station of the rooms.
  SPUD_LIST_SIZES({"places", size_t(factory_run::places())}, {"ticks", size_t(factory_run::places())});
  SPUD_FIELD(std::vector<engine::GameObject*>, places);
  SPUD_FIELD(std::vector<engine::GameObject*>, ticks);
  /// Behind the glowing place, a button as large as it.
  SPUD_FIELD(engine::GameObject*, glow);

  void init() override;
  /// Ticks the places whose bit is set in `done` and lights `glowing` (none outside the places).
  void show(int done, int glowing);
  /// Every place before `next` done, `next` glowing; next == places() ticks them all.
  void showUpTo(int next) { show((1 << next) - 1, next); }
  /// What a tap on the glow does; none by default.
  void onGlowTap(std::function<void()> tap);
  void moveTo(engine::Vec2 at);
  int glowing() const { return glowing_; }
  bool ticked(int place) const;

 private:
  int glowing_ = -1;
};
