#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/live_count.h"
#include "engine/particles/particle_effect.h"
#include "engine/render/draw_list.h"
#include "engine/scene/component.h"

namespace engine {

class World;

/// A particle effect on its object, on scaled time. play() starts an emission at the
/// object's position (it follows the object while it emits); stop() ends the emission
/// and lets live particles finish. It draws on its own sorting layer and order, after the
/// sprites of the same layer and order. On a hidden object it neither moves nor draws.
/// The particles are the same run after run: the emitter has its own random sequence,
/// seeded by setSeed() or else from the engine's Random at its first play.
class ParticleEmitter : public Component, public LiveCount<ParticleEmitter> {
 public:
  using Component::Component;
  std::shared_ptr<const ParticleEffect> effect;
  /// Plays at the first frame its object is active in.
  bool playOnStart = false;
  int layer = 0;  ///< sorting layer (Config::sortingLayers)
  int order = 100;

  /// Sets the effect and takes its layer and order.
  void setEffect(std::shared_ptr<const ParticleEffect> e);
  /// Starts an emission from its beginning (bursts again); one already emitting goes on.
  void play();
  /// Stops emitting; the particles out live their lives.
  void stop() { emitting_ = false; }
  /// Emitting (a stopped effect may still show live particles).
  bool isPlaying() const { return emitting_; }
  /// Emitting or showing particles.
  bool isAlive() const { return emitting_ || !particles_.empty(); }
  /// Live particles now (0 when none).
  size_t particleCount() const { return particles_.size(); }
  /// Makes its chance repeatable: the same seed, the same particles.
  void setSeed(uint32_t seed);

  // The engine's side.
  /// Ages, moves and emits by `dt` seconds.
  void advance(float dt);
  /// Appends one Particle item per live particle.
  void drawItems(std::vector<DrawItem>& out) const;

 private:
  struct Particle {
    Vec2 pos, vel;
    float age, life, rot, spin, size;
    Color tint;
  };
  float random01();
  float pick(ParticleEffect::Range r) { return r.lo + (r.hi - r.lo) * random01(); }
  void emit(int count, Vec2 origin, float turn);
  std::vector<Particle> particles_;
  bool emitting_ = false, initialised_ = false, seeded_ = false;
  float clock_ = 0, owed_ = 0;
  uint32_t rng_ = 0;
};

/// Advances the emitters of active objects by `dt` seconds of scaled time.
void advanceParticles(World& world, float dt);

}  // namespace engine
