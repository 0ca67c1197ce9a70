#include "engine/core/prefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
std::map<std::string, int> gValues;
std::string gPath;
bool gWarnedUnwritable = false;
std::function<void()> gOnSaved;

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

// Write beside the file, flush to disk, then rename over it: a kill at any moment leaves
// either the old file or the new one.
void save() {
  if (gPath.empty()) return;
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : gValues) j[k] = v;
  std::string text = j.dump(1) + "\n";
  std::error_code ec;
  fs::path target(gPath);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // Two games at once must not write the file beside it together (one would rename the
  // other's half): a lock, let go by the system even on a kill, keeps them in turn.
  int lock = ::open((gPath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock >= 0) ::flock(lock, LOCK_EX);
  std::string tmp = gPath + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0 && writeAll(fd, text) && ::fsync(fd) == 0;
  if (fd >= 0) ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(tmp.c_str(), gPath.c_str()) == 0;
  int error = errno;
  if (!ok) ::unlink(tmp.c_str());
  if (lock >= 0) ::close(lock);
  if (!ok) {
    if (!gWarnedUnwritable)
      Log::warn("preferences: cannot write " + gPath + " (" + std::strerror(error) +
                "); keeping them in memory");
    gWarnedUnwritable = true;
    return;
  }
  if (gOnSaved) gOnSaved();
}
}  // namespace

bool Prefs::parse(const std::string& text, std::map<std::string, int>& out, std::string& error) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  if (!j.is_object()) {
    error = "top level is not an object";
    return false;
  }
  std::map<std::string, int> values;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const auto& v = it.value();
    if (!v.is_number_integer()) {
      error = "value of \"" + it.key() + "\" is not an integer";
      return false;
    }
    auto n = v.get<long long>();
    if (n < INT32_MIN || n > INT32_MAX) {
      error = "value of \"" + it.key() + "\" is out of range";
      return false;
    }
    values[it.key()] = int(n);
  }
  out = std::move(values);
  return true;
}

void Prefs::open(const std::string& path) {
  gValues.clear();
  gPath = path;
  gWarnedUnwritable = false;
  if (path.empty()) return;
  std::ifstream in(path, std::ios::binary);
  if (!in) return;  // first run: nothing stored yet
  std::stringstream ss;
  ss << in.rdbuf();
  std::string error;
  if (!parse(ss.str(), gValues, error)) {
    std::string aside = path + ".corrupt";
    std::error_code ec;
    fs::rename(path, aside, ec);
    Log::error("preferences: " + path + ": " + error + "; moved aside to " + aside +
               ", starting with empty preferences");
    gValues.clear();
  }
}

const std::string& Prefs::path() { return gPath; }

int Prefs::getInt(const std::string& key, int fallback) {
  auto it = gValues.find(key);
  return it == gValues.end() ? fallback : it->second;
}

bool Prefs::hasKey(const std::string& key) { return gValues.count(key) != 0; }

void Prefs::setInt(const std::string& key, int value) {
  gValues[key] = value;
  save();
}

void Prefs::deleteKey(const std::string& key) {
  if (gValues.erase(key)) save();
}

void Prefs::clearMemory() { gValues.clear(); }
const std::map<std::string, int>& Prefs::all() { return gValues; }
void Prefs::setOnSaved(std::function<void()> hook) { gOnSaved = std::move(hook); }

std::string Prefs::defaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  fs::path base = xdg && *xdg ? fs::path(xdg) : fs::path(home ? home : ".") / ".local" / "share";
  return (base / "spudworks" / "prefs.json").string();
}

}  // namespace engine
