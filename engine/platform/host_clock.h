#pragma once
#include <cstdint>

namespace engine {

/// The host's wall clock as Platform::localClock() gives it: seconds since 1970 in the
/// local time zone. For backends only; the game reads the clock through its Platform.
std::int64_t hostLocalClock();

}  // namespace engine
