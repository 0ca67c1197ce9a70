/*
 * Filters lines by one process-wide level and hands each kept line to stderr and the sink; muting
 * silences stderr alone.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {
LogLevel gLevel = LogLevel::Info;
bool gMuted = false;
std::function<void(LogLevel, const std::string&)> gSink;
// Indexed by LogLevel's values, so the order must match the enum.
const char* names[] = {"debug", "info", "warn", "error", "off"};
}  // namespace

void Log::setLevel(LogLevel level) { gLevel = level; }
LogLevel Log::level() { return gLevel; }
void Log::setSink(std::function<void(LogLevel, const std::string&)> sink) { gSink = std::move(sink); }
void Log::setMuted(bool muted) { gMuted = muted; }

bool Log::parseLevel(std::string_view text, LogLevel& out) {
  for (int i = 0; i < 5; ++i)
    if (text == names[i]) {
      out = LogLevel(i);
      return true;
    }
  return false;
}

void Log::write(LogLevel level, const std::string& line) {
  // Off needs its own test: a line written at level Off would pass the first, as 4 < 4 is false.
  if (level < gLevel || gLevel == LogLevel::Off) return;
  if (!gMuted) std::fprintf(stderr, "[%s] %s\n", names[int(level)], line.c_str());
  if (gSink) gSink(level, line);
}

}  // namespace engine
