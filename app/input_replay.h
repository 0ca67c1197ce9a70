#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/platform/interfaces.h"

/// One timed action of a recorded play: `at` seconds of real time (the clock a pop-up that
/// stops the game's time does not stop; headless, --dt per frame) since the first scene
/// started, the pointer at `world` (units of the 3:2 view) unless it is the back key.
struct ReplayEvent {
  enum class Kind { Press, Move, Release, Back };
  double at = 0;
  Kind kind = Kind::Press;
  engine::Vec2 world;
};
using Replay = std::vector<ReplayEvent>;

/// The largest recording read (some 70,000 actions), and the latest time an action may
/// have: a run with --screenshot lasts until the last one.
constexpr std::size_t kReplayMaxBytes = 4 << 20;
constexpr double kReplayMaxAt = 3600;

/// Reads a JSON array of {"at": S, "do": "press"|"move"|"release"|"back", "x": X, "y": Y};
/// false with one line naming the file, the event and what is wrong.
bool readReplay(const std::string& file, Replay& out, std::string& error);

/// Plays a recorded input on top of another source: whatever the inner source reports
/// still arrives, and each recorded action is added in the frame its time comes.
class ReplayInput : public engine::InputSource {
 public:
  ReplayInput(engine::InputSource& inner, Replay events) : inner_(inner), events_(std::move(events)) {}
  void poll(std::vector<engine::InputEvent>& out) override;
  /// Whether every recorded action has been played.
  bool done() const { return next_ >= events_.size(); }

 private:
  engine::InputSource& inner_;
  Replay events_;
  std::size_t next_ = 0;
};
