#include "engine/core/prefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
// A real file is well under a kilobyte; anything this large is not one of ours.
constexpr off_t kMaxBytes = 1 << 20;

std::map<std::string, int> gValues;
// What this run wrote: a value, or nullopt for a removed key. Another game on the same
// file keeps its own keys; these win.
std::map<std::string, std::optional<int>> gChanged;
std::string gPath;
// Why the file at gPath must never be written over; empty when it may be.
std::string gKeepOff;
bool gWarnedUnwritable = false;
// The last write failed, or the folder looked unwritable when the file was opened.
bool gFailing = false;
bool gHostRefuses = false;
std::set<std::string> gWarnedRange;
std::function<void()> gOnSaved;

std::string errorText(int error) { return std::strerror(error); }

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

struct Reading {
  enum { Absent, Text, TooLarge, Refused } kind = Absent;
  std::string text;  // Text: the bytes; Refused: why
};

// Never blocks (a named pipe), never reads what is not a regular file (a device), never
// reads more than a real file could hold.
Reading readFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // No file, or no folder for one: nothing stored yet.
    if (errno == ENOENT || errno == ENOTDIR) return {};
    return {Reading::Refused, "cannot be read: " + errorText(errno)};
  }
  struct stat st {};
  Reading r;
  if (::fstat(fd, &st) != 0) {
    r = {Reading::Refused, "cannot be read: " + errorText(errno)};
  } else if (!S_ISREG(st.st_mode)) {
    r = {Reading::Refused, std::string("is ") + kindOf(st.st_mode) + ", not a preferences file"};
  } else if (st.st_size > kMaxBytes) {
    r = {Reading::TooLarge, {}};
  } else {
    r.kind = Reading::Text;
    char buf[4096];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        r = {Reading::Refused, "cannot be read: " + errorText(errno)};
        break;
      }
      if (n == 0) break;
      r.text.append(buf, size_t(n));
      if (off_t(r.text.size()) > kMaxBytes) {
        r = {Reading::TooLarge, {}};
        break;
      }
    }
  }
  ::close(fd);
  return r;
}

// The keys that are whole numbers in range; the others are named in `bad`. False (with
// why) when the text is not a JSON object at all.
bool parseKeys(const std::string& text, std::map<std::string, int>& out, std::vector<std::string>& bad,
               std::string& error) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  if (!j.is_object()) {
    error = "top level is not an object";
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const auto& v = it.value();
    // An unsigned number is read as one: above the signed range it must not wrap.
    bool fits = v.is_number_unsigned()  ? v.get<uint64_t>() <= uint64_t(INT32_MAX)
                : v.is_number_integer() ? v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX
                                        : false;
    if (!fits) {
      bad.push_back(it.key());
      continue;
    }
    out[it.key()] = int(v.get<int64_t>());
  }
  return true;
}

// Moves the file to the first free PATH.corrupt, PATH.corrupt.1, ...: an earlier copy is
// never replaced. The name it went to, or empty with why.
std::string moveAside(const std::string& path, std::string& why) {
  for (int n = 0; n < 100; ++n) {
    std::string aside = path + ".corrupt" + (n ? "." + std::to_string(n) : "");
    if (::link(path.c_str(), aside.c_str()) == 0) {
      if (::unlink(path.c_str()) == 0) return aside;
      why = errorText(errno);
      ::unlink(aside.c_str());
      return {};
    }
    if (errno == EEXIST) continue;
    // A file system without hard links: a name that is free now, then a plain rename.
    struct stat st {};
    if (::lstat(aside.c_str(), &st) == 0) continue;
    if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
    why = errorText(errno);
    return {};
  }
  why = "100 copies were moved aside already";
  return {};
}

bool writeAll(int fd, const std::string& data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= size_t(n);
  }
  return true;
}

// Creates a file of our own: a planted link is removed, never followed.
int createFresh(const std::string& path, int flags) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
    ::unlink(path.c_str());
  }
  return -1;
}

int openLock(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0 && errno == ELOOP) {
    ::unlink(path.c_str());
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  }
  if (fd >= 0) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return -1;
    }
  }
  return fd;
}

void warnUnwritable(const std::string& why) {
  if (!gWarnedUnwritable) Log::warn("preferences: cannot write " + gPath + " (" + why + "); keeping them in memory");
  gWarnedUnwritable = true;
}

// Under the lock: what the file holds now (another game may have written since), this
// run's changes over it, then written beside it, flushed and renamed over it: a kill at
// any moment leaves either the old file or the new one.
void save() {
  if (gPath.empty() || !gKeepOff.empty()) return;
  std::error_code ec;
  fs::path target(gPath);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  int lock = openLock(gPath + ".lock");
  if (lock >= 0) ::flock(lock, LOCK_EX);
  Reading now = readFile(gPath);
  if (now.kind == Reading::Text) {
    std::map<std::string, int> theirs;
    std::vector<std::string> bad;
    std::string error;
    if (parseKeys(now.text, theirs, bad, error)) {
      for (auto& [k, v] : gChanged)
        if (v) theirs[k] = *v;
        else theirs.erase(k);
      gValues = std::move(theirs);
    }
  }
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : gValues) j[k] = v;
  std::string text = j.dump(1) + "\n";
  std::string tmp = gPath + ".tmp";
  bool ok = false;
  int error = 0;
  if (now.kind == Reading::Refused || now.kind == Reading::TooLarge) {
    error = EEXIST;  // something else took the file's place meanwhile: leave it be
  } else {
    int fd = createFresh(tmp, O_WRONLY);
    ok = fd >= 0 && writeAll(fd, text) && ::fsync(fd) == 0;
    if (fd >= 0) ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(tmp.c_str(), gPath.c_str()) == 0;
    error = errno;
    if (!ok && fd >= 0) ::unlink(tmp.c_str());
  }
  if (lock >= 0) ::close(lock);
  gFailing = !ok;
  if (!ok) {
    warnUnwritable(now.kind == Reading::Text || now.kind == Reading::Absent ? errorText(error)
                                                                            : "it was replaced by something else");
    return;
  }
  if (gOnSaved) gOnSaved();
}

// Whether a save could create the file: the nearest folder that exists on the way to it
// takes new entries. Nothing is made here; the first write says why it failed.
bool folderTakesWrites(const std::string& path) {
  std::error_code ec;
  fs::path dir = fs::path(path).parent_path();
  while (!dir.empty() && !fs::exists(dir, ec) && dir != dir.parent_path()) dir = dir.parent_path();
  if (dir.empty()) dir = ".";
  return fs::is_directory(dir, ec) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}
}  // namespace

bool Prefs::parse(const std::string& text, std::map<std::string, int>& out, std::string& error) {
  std::map<std::string, int> values;
  std::vector<std::string> bad;
  if (!parseKeys(text, values, bad, error)) return false;
  if (!bad.empty()) {
    error = "value of \"" + bad.front() + "\" is not a whole number in range";
    return false;
  }
  out = std::move(values);
  return true;
}

void Prefs::open(const std::string& path) {
  gValues.clear();
  gChanged.clear();
  gPath = path;
  gKeepOff.clear();
  gWarnedUnwritable = false;
  gWarnedRange.clear();
  gHostRefuses = false;
  gFailing = !path.empty() && !folderTakesWrites(path);
  if (path.empty()) return;
  Reading r = readFile(path);
  if (r.kind == Reading::Absent) return;  // first run: nothing stored yet
  if (r.kind == Reading::Refused) {
    gKeepOff = r.text;
    Log::warn("preferences: " + path + " " + r.text +
              "; it is left as it is and the game keeps its preferences in memory");
    return;
  }
  std::string problem;
  std::vector<std::string> bad;
  if (r.kind == Reading::TooLarge) {
    problem = "larger than 1 MiB, not read";
  } else if (!parseKeys(r.text, gValues, bad, problem)) {
    gValues.clear();
  } else if (!bad.empty()) {
    problem = "dropped keys that are not whole numbers in range:";
    for (auto& k : bad) problem += " \"" + k + "\"";
  } else {
    return;
  }
  // The file as it was is kept beside it; the game goes on with what was valid in it.
  std::string why;
  std::string aside = moveAside(path, why);
  if (aside.empty()) {
    gKeepOff = "it could not be moved aside";
    Log::error("preferences: " + path + ": " + problem + "; cannot move it aside (" + why +
               "), so it is left as it is and not written over; keeping the preferences in memory");
    return;
  }
  Log::error("preferences: " + path + ": " + problem + "; the file as it was is moved aside to " + aside +
             (gValues.empty() ? ", starting with empty preferences" : ", keeping the other keys"));
  for (auto& [k, v] : gValues) gChanged[k] = v;
  if (!gValues.empty()) save();
}

const std::string& Prefs::path() { return gPath; }

int Prefs::getInt(const std::string& key, int fallback) {
  auto it = gValues.find(key);
  return it == gValues.end() ? fallback : it->second;
}

std::optional<int> Prefs::getIn(const std::string& key, int lo, int hi) {
  auto it = gValues.find(key);
  if (it == gValues.end()) return std::nullopt;
  if (it->second >= lo && it->second <= hi) return it->second;
  if (gWarnedRange.insert(key).second)
    Log::warn("preferences: \"" + key + "\" holds " + std::to_string(it->second) + ", not " + std::to_string(lo) +
              " to " + std::to_string(hi) + "; taken as not set");
  return std::nullopt;
}

bool Prefs::hasKey(const std::string& key) { return gValues.count(key) != 0; }

void Prefs::setInt(const std::string& key, int value) {
  gValues[key] = value;
  gChanged[key] = value;
  gWarnedRange.erase(key);
  save();
}

void Prefs::deleteKey(const std::string& key) {
  if (!gValues.erase(key)) return;
  gChanged[key] = std::nullopt;
  save();
}

void Prefs::clearMemory() {
  gValues.clear();
  gChanged.clear();
}
const std::map<std::string, int>& Prefs::all() { return gValues; }
void Prefs::setOnSaved(std::function<void()> hook) { gOnSaved = std::move(hook); }

bool Prefs::lasting() { return gPath.empty() || (gKeepOff.empty() && !gFailing && !gHostRefuses); }

void Prefs::setHostRefuses(const std::string& why) {
  if (!gHostRefuses) Log::warn("preferences: " + why + "; they last for this visit only");
  gHostRefuses = true;
}

std::string Prefs::defaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  fs::path base = xdg && *xdg ? fs::path(xdg) : fs::path(home ? home : ".") / ".local" / "share";
  return (base / "spudworks" / "prefs.json").string();
}

}  // namespace engine
