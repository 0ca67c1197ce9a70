/*
 * Reads files whole or only their head, through one shared routine that both public entry points
 * call. It opens the path first, then checks kind, place and size in that order, and reads only
 * when these pass. Failures come back as a FileRead whose reason is worded to follow the path in a
 * sentence.
 */
#include "engine/core/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {
namespace fs = std::filesystem;
namespace {

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder";
  if (S_ISFIFO(mode)) return "is a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
  if (S_ISSOCK(mode)) return "is a socket";
  return "is not a regular file";
}

FileRead refused(std::string why) {
  FileRead r;
  r.kind = FileRead::Refused;
  r.why = std::move(why);
  return r;
}

FileRead tooLarge(std::size_t maxBytes) {
  FileRead r = refused("is larger than " + sizeText(maxBytes));
  r.tooLarge = true;
  return r;
}

FileRead readUpTo(const std::string& path, std::size_t maxBytes, const std::string& within, bool headOnly) {
  // O_NONBLOCK: opening a named pipe with no writer would wait for one.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    FileRead r;
    // ENOTDIR means a parent in the path is no folder, so the file counts as missing, which is the
    // kind a fresh FileRead already has.
    if (errno == ENOENT || errno == ENOTDIR) r.why = "does not exist";
    else r = refused(std::string("cannot be read: ") + std::strerror(errno));
    return r;
  }
  struct stat st {};
  FileRead r;
  if (::fstat(fd, &st) != 0) {
    r = refused(std::string("cannot be read: ") + std::strerror(errno));
  } else if (!S_ISREG(st.st_mode)) {
    r = refused(kindOf(st.st_mode));
  } else if (!within.empty() && !insideFolder(path, within)) {
    r = refused("leads out of the game folder " + within);
  } else if (!headOnly && std::size_t(st.st_size) > maxBytes) {
    r = tooLarge(maxBytes);
  } else {
    r.kind = FileRead::Read;
    // The size can change between fstat and read: the cap holds for what is read.
    char buf[16384];
    for (;;) {
      // Asks for up to one byte past the cap, so an overrun shows. With a cap of 100 and 100 bytes
      // held it asks for 1: end of file accepts the text, one more byte exceeds the cap.
      std::size_t want = std::min(sizeof buf, maxBytes + 1 - std::min(r.text.size(), maxBytes));
      ssize_t n = ::read(fd, buf, want);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        r = refused(std::string("cannot be read: ") + std::strerror(errno));
        break;
      }
      if (n == 0) break;
      r.text.append(buf, std::size_t(n));
      if (r.text.size() > maxBytes) {
        if (headOnly) r.text.resize(maxBytes);
        else r = tooLarge(maxBytes);
        break;
      }
    }
  }
  ::close(fd);
  return r;
}

}  // namespace

FileRead readFile(const std::string& path, std::size_t maxBytes, const std::string& within) {
  return readUpTo(path, maxBytes, within, false);
}

FileRead readHead(const std::string& path, std::size_t maxBytes, const std::string& within) {
  return readUpTo(path, maxBytes, within, true);
}

bool insideFolder(const std::string& path, const std::string& folder) {
  std::error_code ec;
  fs::path root = fs::canonical(folder, ec);
  if (ec) return false;
  fs::path real = fs::canonical(path, ec);
  if (ec) return false;
  // Compares whole path components, so /data/game2 is not inside /data/game. The folder itself
  // does not count as inside either.
  auto [r, f] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  return r == root.end() && f != real.end();
}

std::string sizeText(std::size_t bytes) {
  // Only exact multiples use the larger unit: 1572864 gives "1536 KiB", 1536 gives "1536 bytes".
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace engine
