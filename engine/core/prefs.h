#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

/// Stored preferences: integers by key, an absent key reads 0. Every write goes to the
/// file at once through an atomic replace, so the file always holds the old or the new
/// values; under a lock it merges with what another game wrote meanwhile (this run's keys
/// win). A damaged file (a bad value, a number out of range, text cut short) keeps its
/// readable keys: its bytes are kept as PATH.corrupt first, then the readable keys are
/// written over it, with one log line. A file that cannot be read, or is no regular file,
/// is never written over; like an unwritable folder it keeps the values in memory with one
/// log line naming what failed. Nothing here throws.
class Prefs {
 public:
  /// Opens (or creates on first write) the file at path; an empty path keeps memory only.
  static void open(const std::string& path);
  /// The file opened last; empty with memory only.
  static const std::string& path();
  /// The stored value, `fallback` when the key is not set.
  static int getInt(const std::string& key, int fallback = 0);
  /// The stored value when it lies in lo..hi; one outside (a value the game never wrote)
  /// counts as not set, with one log line per key.
  static std::optional<int> getIn(const std::string& key, int lo, int hi);
  /// Whether the key is set, whatever its value.
  static bool hasKey(const std::string& key);
  /// Stores the value and writes the file at once (see above for a write that fails).
  static void setInt(const std::string& key, int value);
  /// Forgets the key, in the file too; nothing happens when it is not set.
  static void deleteKey(const std::string& key);
  /// Forgets every value in memory and leaves the file as it is, as a run ending does
  /// (tests of a restart).
  static void clearMemory();
  /// Every key set now and its value.
  static const std::map<std::string, int>& all();
  /// Called after every write that reached the file; the browser build copies the folder
  /// into the page's lasting storage from here. None by default.
  static void setOnSaved(std::function<void()> hook);
  /// Whether what is written now will still be there in the next run: false while the
  /// file cannot be written (a folder without write access, a file left as it is, the last
  /// write failed) or the host said its own storage refuses. True with memory only by
  /// choice (an empty path). Cheap; the game asks as often as it likes.
  static bool lasting();
  /// The host's storage behind the file refuses it (a browser with site data blocked):
  /// the preferences last for this run only, until the next `open`. One log line.
  static void setHostRefuses(const std::string& why);

  /// Parses the text of a preferences file; false (and out untouched) when it is not a
  /// whole one or any of its values is not a whole number in range.
  static bool parse(const std::string& text, std::map<std::string, int>& out, std::string& error);
  /// The default file in the user's data folder ($XDG_DATA_HOME or ~/.local/share).
  static std::string defaultPath();
};

}  // namespace engine
