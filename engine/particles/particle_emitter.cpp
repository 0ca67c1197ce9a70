/*
 * Simulates and draws the particles of one effect. Each advance() drops the expired, moves the
 * rest, then, while emitting, turns bursts and the steady rate into calls to emit(), which draws
 * traits from the emitter's own random sequence. emit() relies on advance() having checked that an
 * effect is set. drawItems() only reads the result.
 */
#include "engine/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

void ParticleEmitter::setEffect(std::shared_ptr<const ParticleEffect> e) {
  effect = std::move(e);
  if (effect) {
    layer = effect->layer;
    order = effect->order;
  }
}

void ParticleEmitter::play() {
  if (emitting_) return;
  // Seeded once: a later play() goes on along the sequence rather than repeating it.
  if (!seeded_) setSeed(uint32_t(Random::generator()()));
  emitting_ = true;
  clock_ = 0;
  owed_ = 0;
}

void ParticleEmitter::setSeed(uint32_t seed) {
  rng_ = seed;
  seeded_ = true;
}

// PCG (RXS-M-XS): small, fast and the same on every platform, unlike std distributions.
float ParticleEmitter::random01() {
  rng_ = rng_ * 747796405u + 2891336453u;
  uint32_t w = ((rng_ >> ((rng_ >> 28u) + 4u)) ^ rng_) * 277803737u;
  w = (w >> 22u) ^ w;
  // The top 24 bits fit a float exactly, so the result stays below 1.
  return float(w >> 8) * (1.0f / 16777216.0f);
}

void ParticleEmitter::emit(int count, Vec2 origin, float turn) {
  const ParticleEffect& e = *effect;
  // Particles beyond maxParticles are dropped, not owed to a later frame.
  for (int i = 0; i < count && int(particles_.size()) < e.maxParticles; ++i) {
    Particle p;
    float a = degToRad(e.direction + turn + (random01() - 0.5f) * e.spread);
    float speed = pick(e.speed);
    p.vel = {std::cos(a) * speed, std::sin(a) * speed};
    // The square root spreads births evenly over the disc; a plain random radius would crowd the
    // centre.
    float r = e.radius * std::sqrt(random01()), b = random01() * 2 * kPi;
    p.pos = (e.local ? Vec2{0, 0} : origin) + Vec2{std::cos(b) * r, std::sin(b) * r};
    p.age = 0;
    p.life = pick(e.lifetime);
    p.rot = pick(e.rotation);
    p.spin = pick(e.spin);
    p.size = pick(e.sizeScale);
    if (!e.tints.empty()) p.tint = e.tints[std::min(e.tints.size() - 1, size_t(random01() * float(e.tints.size())))];
    particles_.push_back(p);
  }
}

void ParticleEmitter::advance(float dt) {
  if (!initialised_) {
    initialised_ = true;
    if (playOnStart) play();
  }
  if (dt <= 0 || !effect) return;
  const ParticleEffect& e = *effect;
  Vec2 g = e.gravity * dt;
  // Kept in birth order, so that they overlap the same way from frame to frame.
  size_t kept = 0;
  for (size_t i = 0, n = particles_.size(); i < n; ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) continue;
    p.vel = p.vel + g;
    p.pos = p.pos + p.vel * dt;
    p.rot += p.spin * dt;
    particles_[kept++] = p;
  }
  particles_.resize(kept);
  if (!emitting_) return;

  Vec2 origin = gameObject().position().xy();
  float turn = gameObject().rotation();
  // The window includes its start but not its end, so a burst on a frame boundary fires once.
  float from = clock_, to = clock_ + dt;
  for (auto& b : e.bursts)
    if (b.time >= from && b.time < to) emit(b.count, origin, turn);
  float until = e.loop ? to : std::min(to, e.duration);
  // Fractions carry over: at rate 6 and dt 0.25, 1.5 owed emits 1 and keeps 0.5; the next frame
  // reaches 2.0 and emits 2.
  if (until > from) owed_ += e.rate * (until - from);
  int due = int(owed_);
  owed_ -= float(due);
  emit(due, origin, turn);
  clock_ = to;
  if (clock_ < e.duration) return;
  if (!e.loop) {
    emitting_ = false;
    return;
  }
  // With duration 2, a clock of 2.25 wraps to 0.25; bursts before 0.25 fire now, because the next
  // window starts there.
  clock_ = std::fmod(clock_, e.duration);
  for (auto& b : e.bursts)
    if (b.time < clock_) emit(b.count, origin, turn);
}

void ParticleEmitter::drawItems(std::vector<DrawItem>& out) const {
  if (!effect || particles_.empty()) return;
  const ParticleEffect& e = *effect;
  // Local particles are stored relative to the object, so its current position is added here.
  Vec2 shift = e.local ? gameObject().position().xy() : Vec2{0, 0};
  for (const Particle& p : particles_) {
    float life = p.age / p.life, size = e.sizeAt(life) * p.size;
    Color k = e.colorAt(life), c{k.r * p.tint.r, k.g * p.tint.g, k.b * p.tint.b, k.a * p.tint.a};
    if (size <= 0 || c.a <= 0) continue;
    DrawItem it;
    it.kind = DrawItem::Kind::Particle;
    it.art = e.art;
    it.xf = Affine::trs(p.pos + shift, p.rot, {size, size});
    it.color = c;
    out.push_back(std::move(it));
  }
}

void advanceParticles(World& world, float dt) {
  if (ParticleEmitter::live() == 0) return;
  world.forEachActiveObject([&](GameObject& o) {
    if (ParticleEmitter* p = o.particles()) p->advance(dt);
  });
}

}  // namespace engine
