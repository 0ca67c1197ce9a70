#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };

/// The diagnostic log. Lines below the level are dropped; every kept line goes to
/// stderr (unless muted) and to the optional sink, which tests use to read what was said.
class Log {
 public:
  static void setLevel(LogLevel level);
  static LogLevel level();
  /// Parses "debug", "info", "warn", "error" or "off"; false on anything else.
  static bool parseLevel(std::string_view text, LogLevel& out);
  static void setSink(std::function<void(LogLevel, const std::string&)> sink);
  static void setMuted(bool muted);

  static void debug(const std::string& line) { write(LogLevel::Debug, line); }
  static void info(const std::string& line) { write(LogLevel::Info, line); }
  static void warn(const std::string& line) { write(LogLevel::Warn, line); }
  static void error(const std::string& line) { write(LogLevel::Error, line); }
  static void write(LogLevel level, const std::string& line);
};

}  // namespace engine
