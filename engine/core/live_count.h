#pragma once

namespace engine {

/// Counts the live instances of T, so that a pass over every object looking for a T can
/// be skipped while there is none.
template <class T>
class LiveCount {
 public:
  /// How many T exist now, in every world.
  static int live() { return live_; }

 protected:
  LiveCount() { ++live_; }
  LiveCount(const LiveCount&) { ++live_; }
  LiveCount& operator=(const LiveCount&) = default;
  ~LiveCount() { --live_; }

 private:
  static inline int live_ = 0;
};

}  // namespace engine
