#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/math/keys.h"
#include "engine/math/vec.h"
#include "engine/scene/sprite.h"

namespace engine {

/// A particle effect described in data (a file effects/NAME.json of a room, or inline in
/// a scene). One play emits for `duration` seconds (again and again when it loops): `rate`
/// particles a second plus the `bursts`. Each particle leaves the emitter's position
/// (within `radius`) along `direction` ± half the `spread` (degrees, turned with the
/// object) at `speed`, falls with `gravity`, turns at `spin` and lives `lifetime` seconds;
/// its size and colour follow curves over its life (0 = born, 1 = gone).
///
/// File form: { "art": "common/particle-star", "duration": 0.2, "loop": false, "rate": 0,
///   "bursts": [{ "time": 0, "count": 24 }], "lifetime": [0.5, 0.9], "speed": [2, 4],
///   "direction": 90, "spread": 360, "radius": 0.1, "gravity": -3, "spin": [-180, 180],
///   "rotation": [0, 360], "size": [[0, 0.25], [1, 0]], "sizeScale": [0.7, 1.2],
///   "color": [[0, "#ffd23f"], [1, "#ffd23f00"]], "tints": ["#e5533d", "#3d7fe5"],
///   "maxParticles": 200, "space": "world",
///   "layer": "Default", "order": 100 }
/// A range is a number or [low, high]; a curve is a number or [[life, value], ...]; a
/// colour curve is a colour or [[life, colour], ...]; gravity is a y or [x, y].
class ParticleEffect {
 public:
  struct Range {
    float lo = 1, hi = 1;
  };
  struct Burst {
    float time;
    int count;
  };

  std::string art = "common/particle-dot";
  float duration = 1;
  bool loop = false;
  float rate = 0;
  std::vector<Burst> bursts;
  Range lifetime, speed, spin{0, 0}, rotation{0, 0}, sizeScale;
  float direction = 90, spread = 360, radius = 0;
  Vec2 gravity;
  std::vector<Key<float>> size{{0, 0.2f}};
  std::vector<Key<Color>> color{{0, Color{}}};
  /// Each particle picks one of these (multiplying its colour curve): confetti.
  std::vector<Color> tints;
  int maxParticles = 500;
  bool local = false;  ///< particles move with the object after they leave it
  int layer = 0;       ///< sorting layer (Config::sortingLayers)
  int order = 100;

  /// A particle's size (world units) and colour at `life` (0 = born, 1 = gone), held past
  /// the curve's ends; without keys the size is 0 and the colour white.
  float sizeAt(float life) const;
  Color colorAt(float life) const;

  /// Reads an effect; throws a SceneError naming the bad key.
  static ParticleEffect parse(const nlohmann::json& j);
  /// The effect file of a reference "room/name", read once per run; throws a SceneError.
  static std::shared_ptr<const ParticleEffect> load(const std::string& ref);
};

}  // namespace engine
