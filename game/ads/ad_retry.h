#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>

/// When the ad gateway asks again for an ad that did not come. A failed interstitial or
/// rewarded load asks again after 1, 2, 4 ... 60 real seconds, counted per unit and back at
/// 1 once that unit loads; a failed banner is not asked again. Nothing is asked while
/// offline (without fill the network would be asked every frame): a load held back goes
/// as soon as the connection is back. A failure is worth a log line when its message is
/// new for its slot.
class AdRetry {
 public:
  enum class Slot { Interstitial, Rewarded, Banner };

  /// Holds the slot's load back while offline (with the interstitial unit to load then);
  /// true when it may go now.
  bool online(Slot slot, int unit = 0);
  /// A load of `unitId` failed: the slot asks again, for `nextUnit`, after the unit's wait.
  void failed(Slot slot, const std::string& unitId, int nextUnit = 0);
  /// A load of `unitId` came: its wait starts again at 1 s, and the slot's next failure is told.
  void loaded(Slot slot, const std::string& unitId);
  /// Whether this failure message differs from the slot's last one (and so is logged).
  bool newFailure(Slot slot, const std::string& message);
  /// The unit of the slot's load that is due now (its wait over, online), taken; none else.
  std::optional<int> due(Slot slot);

 private:
  struct Waiting {
    bool waiting = false;
    double due = 0;  // real time
    int unit = 0;    // the interstitial unit to load
    std::optional<std::string> lastFailure;
  };
  Waiting& of(Slot slot) { return slots_[size_t(slot)]; }
  std::array<Waiting, 3> slots_;
  std::map<std::string, double> backoff_;  // unit -> the wait after its next failure
};
