#include "engine/platform/host_clock.h"

#include <ctime>

namespace engine {

std::int64_t hostLocalClock() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  std::tm utc{};
  localtime_r(&now, &local);
  gmtime_r(&now, &utc);
  // The zone's offset: local broken-down time read back as if it were UTC.
  utc.tm_isdst = 0;
  local.tm_isdst = 0;
  return std::int64_t(now) + std::int64_t(std::difftime(std::mktime(&local), std::mktime(&utc)));
}

}  // namespace engine
