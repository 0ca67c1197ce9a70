#include "engine/core/prefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/read_file.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
// A real file is well under a kilobyte; anything this large is not one of ours.
constexpr size_t kMaxBytes = 1 << 20;

// Everything known about the open file; `open` starts it all anew, so nothing of one
// file (a warning given, a failure) reaches the next.
struct OpenFile {
  std::map<std::string, int> values;
  // What this run wrote: a value, or nullopt for a removed key. Another game on the same
  // file keeps its own keys; these win.
  std::map<std::string, std::optional<int>> changed;
  std::string path;
  // Why the file at path must never be written over; empty when it may be.
  std::string keepOff;
  bool warnedUnwritable = false;
  // The last write failed, or the folder looked unwritable when the file was opened.
  bool failing = false;
  bool hostRefuses = false;
  std::set<std::string> warnedRange;
};
OpenFile gFile;
// The host's, set once for the whole process.
std::function<void()> gOnSaved;

std::string errorText(int error) { return std::strerror(error); }

// A number JSON cannot hold (1e999, a 400-digit integer) would make the whole text unreadable;
// as `null` it is one more value that is not a whole number, and only its key is lost. Any
// number with a fraction or an exponent is no whole number here anyway. `commas` gets where
// the commas outside strings are in the result.
std::string tameNumbers(const std::string& text, std::vector<size_t>& commas) {
  std::string out;
  out.reserve(text.size());
  bool inString = false;
  for (size_t i = 0; i < text.size();) {
    char c = text[i];
    if (inString) {
      out += c;
      if (c == '\\' && i + 1 < text.size()) out += text[++i];
      else if (c == '"') inString = false;
      ++i;
    } else if (c == '"') {
      inString = true;
      out += c;
      ++i;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      size_t end = text.find_first_not_of("+-0123456789.eE", i);
      if (end == std::string::npos) end = text.size();
      std::string token = text.substr(i, end - i);
      bool fits = token.find_first_of(".eE") == std::string::npos && token.size() <= 20;
      out += fits ? token : "null";
      i = end;
    } else {
      if (c == ',') commas.push_back(out.size());
      out += c;
      ++i;
    }
  }
  return out;
}

// The top-level keys of a preferences file, as far as its text can be read: a file cut
// short keeps the keys before the cut.
struct Parsed {
  std::map<std::string, int> values;
  std::set<std::string> bad;  // keys whose value is not a whole number in range
  bool object = false;        // the text begins a JSON object: its keys count
  std::string broken;         // why the text is not a whole JSON object; empty when it is
  size_t errorAt = 0;         // where reading stopped, when it did
};

class KeyReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit KeyReader(Parsed& p) : p_(p) {}
  bool null() override { return value(std::nullopt); }
  bool boolean(bool) override { return value(std::nullopt); }
  bool number_integer(number_integer_t v) override {
    return value(v >= INT32_MIN && v <= INT32_MAX ? std::optional<int>(int(v)) : std::nullopt);
  }
  // An unsigned number is read as one: above the signed range it must not wrap.
  bool number_unsigned(number_unsigned_t v) override {
    return value(v <= uint64_t(INT32_MAX) ? std::optional<int>(int(v)) : std::nullopt);
  }
  bool number_float(number_float_t, const string_t&) override { return value(std::nullopt); }
  bool string(string_t&) override { return value(std::nullopt); }
  bool binary(binary_t&) override { return value(std::nullopt); }
  bool start_object(std::size_t) override {
    if (depth_ == 0) p_.object = true;
    else value(std::nullopt);
    ++depth_;
    return true;
  }
  bool key(string_t& k) override {
    if (depth_ == 1) {
      commit();
      key_ = k;
    }
    return true;
  }
  bool end_object() override {
    if (depth_ == 1) commit();
    return --depth_, true;
  }
  bool start_array(std::size_t) override {
    value(std::nullopt);
    ++depth_;
    return true;
  }
  bool end_array() override { return --depth_, true; }
  bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception&) override {
    p_.errorAt = std::max<size_t>(at, 1);
    return false;
  }

 private:
  // A value counts once the comma or brace after it is read: a file cut inside a number
  // ("12" of 123) loses that key rather than keeping a wrong value.
  bool value(std::optional<int> v) {
    if (depth_ == 1) pending_ = {v};
    return true;
  }
  void commit() {
    if (!pending_) return;
    if (*pending_) {
      p_.values[key_] = **pending_;
      p_.bad.erase(key_);
    } else {
      p_.values.erase(key_);
      p_.bad.insert(key_);
    }
    pending_.reset();
  }
  Parsed& p_;
  int depth_ = 0;
  std::string key_;
  std::optional<std::optional<int>> pending_;
};

Parsed readKeys(const std::string& text) {
  Parsed p;
  KeyReader reader(p);
  nlohmann::json::sax_parse(text, &reader);
  return p;
}

Parsed parseKeys(const std::string& raw) {
  std::vector<size_t> commas;
  std::string text = tameNumbers(raw, commas);
  Parsed p = readKeys(text);
  if (!p.object) {
    p.values.clear();
    p.bad.clear();
    p.broken = raw.empty() ? "empty" : p.errorAt ? "not valid JSON" : "top level is not an object";
    return p;
  }
  if (!p.errorAt) return p;
  p.broken = p.errorAt >= text.size() ? "cut short" : "not valid JSON from byte " + std::to_string(p.errorAt);
  // A file cut short (or broken) after some keys: those up to the last comma before the
  // fault, when they read as a whole object.
  auto before = std::lower_bound(commas.begin(), commas.end(), p.errorAt - 1);
  if (before != commas.begin()) {
    Parsed upTo = readKeys(text.substr(0, *(before - 1)) + "}");
    if (!upTo.errorAt) {
      p.values = std::move(upTo.values);
      p.bad = std::move(upTo.bad);
    }
  }
  return p;
}

bool writeAll(int fd, const std::string& data);

// Keeps the file's bytes as the first free PATH.corrupt, PATH.corrupt.1, ...: an earlier
// copy is never replaced, and the file itself stays where it is until its repaired text is
// renamed over it. A second name for the same file (a start killed during its repair) is
// taken as the copy. The copy's name, or empty with why.
std::string keepAside(const std::string& path, const FileRead& bytes, std::string& why) {
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0) {
    why = errorText(errno);
    return {};
  }
  for (int n = 0; n < 100; ++n) {
    std::string aside = path + ".corrupt" + (n ? "." + std::to_string(n) : "");
    struct stat st {};
    if (::lstat(aside.c_str(), &st) == 0) {
      if (st.st_dev == file.st_dev && st.st_ino == file.st_ino) return aside;
      continue;
    }
    if (::link(path.c_str(), aside.c_str()) == 0) return aside;
    if (errno == EEXIST) continue;
    // No hard link here (another owner's file, a file system without them): a copy, or for
    // a file too large to have been read, the file itself.
    if (bytes.tooLarge) {
      if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
      why = errorText(errno);
      return {};
    }
    int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    bool ok = fd >= 0 && writeAll(fd, bytes.text) && ::fsync(fd) == 0;
    if (fd >= 0) ok = ::close(fd) == 0 && ok;
    if (ok) return aside;
    why = errorText(errno);
    if (fd >= 0) ::unlink(aside.c_str());
    return {};
  }
  why = "100 copies are kept already";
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
  if (!gFile.warnedUnwritable)
    Log::warn("preferences: cannot write " + gFile.path + " (" + why + "); keeping them in memory");
  gFile.warnedUnwritable = true;
}

// Why the temporary file beside the preferences could not be made.
std::string blockedBy(const std::string& tmp, int error) {
  struct stat st {};
  if (::lstat(tmp.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return tmp + " is a folder";
  return "cannot create " + tmp + ": " + errorText(error);
}

// Under the lock: what the file holds now (another game may have written since), this
// run's changes over it, then written beside it, flushed and renamed over it: a kill at
// any moment leaves either the old file or the new one. A repair writes over a file that
// cannot be read as preferences (its bytes are kept aside already). Empty, or why not.
std::string save(bool repairing = false) {
  if (gFile.path.empty() || !gFile.keepOff.empty()) return {};
  fs::path target(gFile.path);
  if (target.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) return "cannot make the folder " + target.parent_path().string() + ": " + ec.message();
  }
  int lock = openLock(gFile.path + ".lock");
  if (lock >= 0) ::flock(lock, LOCK_EX);
  FileRead now = readFile(gFile.path, kMaxBytes);
  if (now.ok()) {
    Parsed theirs = parseKeys(now.text);
    if (theirs.object) {
      for (auto& [k, v] : gFile.changed)
        if (v) theirs.values[k] = *v;
        else theirs.values.erase(k);
      gFile.values = std::move(theirs.values);
    }
  }
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : gFile.values) j[k] = v;
  std::string text = j.dump(1) + "\n";
  std::string tmp = gFile.path + ".tmp";
  std::string failed;
  if (now.kind == FileRead::Refused && !repairing) {
    failed = "it was replaced by something else";  // meanwhile: leave it be
  } else if (int fd = createFresh(tmp, O_WRONLY); fd < 0) {
    failed = blockedBy(tmp, errno);
  } else {
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    int error = errno;
    ok = ::close(fd) == 0 && ok;
    if (!ok) failed = "cannot write " + tmp + ": " + errorText(error ? error : errno);
    else if (::rename(tmp.c_str(), gFile.path.c_str()) != 0)
      failed = "cannot rename " + tmp + " over it: " + errorText(errno);
    if (!failed.empty()) ::unlink(tmp.c_str());
  }
  if (lock >= 0) ::close(lock);
  gFile.failing = !failed.empty();
  if (failed.empty() && gOnSaved) gOnSaved();
  return failed;
}

void saveOrWarn() {
  if (std::string failed = save(); !failed.empty()) warnUnwritable(failed);
}

// The file could not be read whole as preferences: its bytes are kept aside first, then
// the readable keys are written over it, so there is a preferences file at every moment,
// and on a full disk the old one stays.
void repair(const std::string& path, const FileRead& bytes, const std::string& problem) {
  std::string why;
  std::string aside = keepAside(path, bytes, why);
  if (aside.empty()) {
    gFile.keepOff = "it could not be kept aside";
    Log::error("preferences: " + path + ": " + problem + "; cannot keep a copy of it (" + why +
               "), so it is left as it is and not written over; keeping the preferences in memory");
    return;
  }
  for (auto& [k, v] : gFile.values) gFile.changed[k] = v;
  size_t n = gFile.values.size();
  std::string kept = n == 0 ? "no key, none could be read"
                            : "the " + std::to_string(n) + (n == 1 ? " key" : " keys") + " that could be read";
  std::string failed = save(true);
  gFile.warnedUnwritable = !failed.empty();
  Log::error("preferences: " + path + ": " + problem + "; the file as it was is kept as " + aside +
             (failed.empty()
                  ? ", and the file now holds " + kept
                  : "; it could not be rewritten (" + failed + "), so the game goes on in memory with " + kept));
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
  Parsed p = parseKeys(text);
  if (!p.broken.empty()) {
    error = p.broken;
    return false;
  }
  if (!p.bad.empty()) {
    error = "value of \"" + *p.bad.begin() + "\" is not a whole number in range";
    return false;
  }
  out = std::move(p.values);
  return true;
}

void Prefs::open(const std::string& path) {
  gFile = OpenFile{};
  gFile.path = path;
  gFile.failing = !path.empty() && !folderTakesWrites(path);
  if (path.empty()) return;
  FileRead r = readFile(path, kMaxBytes);
  if (r.kind == FileRead::Missing) return;  // first run: nothing stored yet
  if (r.kind == FileRead::Refused && !r.tooLarge) {
    gFile.keepOff = r.why;
    Log::warn("preferences: " + r.line(path) + "; it is left as it is and the game keeps its preferences in memory");
    return;
  }
  std::string problem;
  if (r.tooLarge) {
    problem = r.why + ", not read";
  } else {
    Parsed p = parseKeys(r.text);
    gFile.values = std::move(p.values);
    if (!p.bad.empty()) {
      problem = "dropped keys that are not whole numbers in range:";
      for (auto& k : p.bad) problem += " \"" + k + "\"";
    }
    if (!p.broken.empty()) problem = p.broken + (problem.empty() ? "" : "; " + problem);
    if (problem.empty()) return;
  }
  repair(path, r, problem);
}

const std::string& Prefs::path() { return gFile.path; }

int Prefs::getInt(const std::string& key, int fallback) {
  auto it = gFile.values.find(key);
  return it == gFile.values.end() ? fallback : it->second;
}

std::optional<int> Prefs::getIn(const std::string& key, int lo, int hi) {
  auto it = gFile.values.find(key);
  if (it == gFile.values.end()) return std::nullopt;
  if (it->second >= lo && it->second <= hi) return it->second;
  if (gFile.warnedRange.insert(key).second)
    Log::warn("preferences: \"" + key + "\" holds " + std::to_string(it->second) + ", not " + std::to_string(lo) +
              " to " + std::to_string(hi) + "; taken as not set");
  return std::nullopt;
}

bool Prefs::hasKey(const std::string& key) { return gFile.values.count(key) != 0; }

void Prefs::setInt(const std::string& key, int value) {
  gFile.values[key] = value;
  gFile.changed[key] = value;
  gFile.warnedRange.erase(key);
  saveOrWarn();
}

void Prefs::deleteKey(const std::string& key) {
  if (!gFile.values.erase(key)) return;
  gFile.changed[key] = std::nullopt;
  saveOrWarn();
}

void Prefs::clearMemory() {
  gFile.values.clear();
  gFile.changed.clear();
}
const std::map<std::string, int>& Prefs::all() { return gFile.values; }
void Prefs::setOnSaved(std::function<void()> hook) { gOnSaved = std::move(hook); }

bool Prefs::lasting() { return gFile.path.empty() || (gFile.keepOff.empty() && !gFile.failing && !gFile.hostRefuses); }

void Prefs::setHostRefuses(const std::string& why) {
  if (!gFile.hostRefuses) Log::warn("preferences: " + why + "; they last for this visit only");
  gFile.hostRefuses = true;
}

std::string Prefs::defaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  fs::path base = xdg && *xdg ? fs::path(xdg) : fs::path(home ? home : ".") / ".local" / "share";
  return (base / "spudworks" / "prefs.json").string();
}

}  // namespace engine
