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
  /// Drops lines below `level` from now on (Info at start-up); Off drops them all.
  static void setLevel(LogLevel level);
  static LogLevel level();
  /// Parses "debug", "info", "warn", "error" or "off"; false on anything else.
  static bool parseLevel(std::string_view text, LogLevel& out);
  /// Also hands every kept line to `sink` (null: to none); a line reaches it muted or not.
  static void setSink(std::function<void(LogLevel, const std::string&)> sink);
  /// Keeps kept lines off stderr; the sink still gets them.
  static void setMuted(bool muted);

  /// Write one line, without a newline, at that level; callable from anywhere at any time.
  static void debug(const std::string& line) { write(LogLevel::Debug, line); }
  static void info(const std::string& line) { write(LogLevel::Info, line); }
  static void warn(const std::string& line) { write(LogLevel::Warn, line); }
  static void error(const std::string& line) { write(LogLevel::Error, line); }
  static void write(LogLevel level, const std::string& line);
};

}  // namespace engine
