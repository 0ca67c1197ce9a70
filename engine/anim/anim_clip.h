#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/math/keys.h"
#include "engine/math/vec.h"
#include "engine/tween/ease.h"

namespace engine {

/// A keyframed animation, described in data (a clip file anim/NAME.json or inline in a
/// scene). Pose tracks are relative to the object's own pose, so an idle animation never
/// snaps a dragged object back: rotation adds degrees, scale multiplies, offset adds to the
/// local position. Tint (rgb), alpha and sprite swaps set the object's sprite. Events call
/// a named operation on the scripts of the object.
///
/// File form: { "length": 2, "loop": true, "ease": "SineInOut",
///   "rotation": [[0, 0], [1, 8], [2, 0]], "scale": [[0, 1], [1, [1.1, 0.9]]],
///   "offset": [[0, [0, 0]], [1, [0, 0.1]]], "tint": [[0, "#ffffff"]], "alpha": [[0, 1]],
///   "sprite": [[0, "farm/plant-small"], [1.5, "farm/plant"]], "events": [[2, "plantGrown"]] }
/// Keys are [time in seconds, value] in time order; between keys values follow `ease`
/// (Linear unless said); sprites change at their key. `length` defaults to the last key.
class AnimClip {
 public:
  template <class T>
  using Key = engine::Key<T>;
  struct Event {
    float time;
    std::string call;
  };

  float length = 0;
  bool loop = true;
  Ease ease = Ease::Linear;
  std::vector<Key<float>> rotation, alpha;
  std::vector<Key<Vec2>> scale, offset;
  std::vector<Key<Color>> tint;
  std::vector<Key<std::string>> sprite;
  std::vector<Event> events;

  /// A track's value `t` seconds into the clip, eased between its keys and held past its
  /// ends; a track without keys leaves the pose alone (0 degrees, scale 1, no offset, white,
  /// alpha 1).
  float rotationAt(float t) const;
  Vec2 scaleAt(float t) const;
  Vec2 offsetAt(float t) const;
  Color tintAt(float t) const;
  float alphaAt(float t) const;
  /// The art of the last sprite key at or before t (the first key's before it; empty
  /// without sprite keys).
  const std::string& spriteAt(float t) const;

  /// Reads a clip; throws a SceneError naming the bad key.
  static AnimClip parse(const nlohmann::json& j);
  /// The clip file of a reference "room/name", read once per run; throws a SceneError.
  static std::shared_ptr<const AnimClip> load(const std::string& ref);
};

}  // namespace engine
