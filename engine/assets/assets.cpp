#include "engine/assets/assets.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

#include "engine/core/config.h"
#include "engine/core/read_file.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
std::string gRoot = "game";
std::map<std::string, Vec2> gSizes;
// Files found so far, by kind and reference: loading a scene asks for the same art many
// times, and each miss of the search costs a file-system call. Misses are not kept (they
// refuse a scene; a later look may find the file).
std::map<std::pair<int, std::string>, std::string> gFound;

// Whether a found file really lies inside the game folder: an empty segment ("menus//x")
// or a link could lead anywhere else.
bool insideGame(const fs::path& p) { return insideFolder(p.string(), gRoot); }

const char* wordOf(Assets::Kind k) {
  switch (k) {
    case Assets::Kind::Art: return "art";
    case Assets::Kind::Sound: return "sound";
    case Assets::Kind::Anim: return "animation clip";
    case Assets::Kind::Effect: return "effect";
  }
  return "";
}

const char* folderOf(Assets::Kind k) {
  switch (k) {
    case Assets::Kind::Art: return "art";
    case Assets::Kind::Sound: return "sounds";
    case Assets::Kind::Anim: return "anim";
    case Assets::Kind::Effect: return "effects";
  }
  return "";
}
}  // namespace

void Assets::setRoot(const std::string& gameDir) {
  gRoot = gameDir;
  gSizes.clear();
  gFound.clear();
}
const std::string& Assets::root() { return gRoot; }

namespace {
// The files a reference may name, in the order they are looked for.
std::vector<fs::path> candidates(Assets::Kind kind, const std::string& ref) {
  std::vector<fs::path> out;
  size_t slash = ref.find('/');
  if (slash == std::string::npos || slash == 0 || slash + 1 >= ref.size()) return out;
  if (ref.find("..") != std::string::npos || ref.front() == '/') return out;
  std::string room = ref.substr(0, slash), rest = ref.substr(slash + 1);
  static const char* exts[][3] = {
      {".svg", ".png", nullptr}, {".wav", ".ogg", nullptr}, {".json", nullptr, nullptr}, {".json", nullptr, nullptr}};
  for (const std::string& base : config().roomFolders)
    for (const char* ext : exts[int(kind)]) {
      if (!ext) break;
      out.push_back(fs::path(gRoot) / base / room / folderOf(kind) / (rest + ext));
    }
  return out;
}
}  // namespace

std::optional<std::string> Assets::find(Kind kind, const std::string& ref) {
  auto known = gFound.find({int(kind), ref});
  if (known != gFound.end()) return known->second;
  for (const fs::path& p : candidates(kind, ref)) {
    std::error_code ec;
    if (fs::is_regular_file(p, ec) && insideGame(p)) return gFound[{int(kind), ref}] = p.string();
  }
  return std::nullopt;
}

std::string Assets::whyMissing(Kind kind, const std::string& ref) {
  std::string line = std::string("no ") + wordOf(kind) + " file for \"" + ref + "\"";
  for (const fs::path& p : candidates(kind, ref)) {
    FileRead r = readHead(p.string(), 1, gRoot);
    if (r.kind == FileRead::Refused) return line + ": " + r.line(p.string());
  }
  return line;
}

Vec2 Assets::artSize(const std::string& ref) {
  auto it = gSizes.find(ref);
  if (it != gSizes.end()) return it->second;
  Vec2 size{1, 1};
  if (auto path = find(Kind::Art, ref)) {
    std::string head = readHead(*path, 4096, gRoot).text;
    static const std::regex vb(
        R"re(viewBox\s*=\s*"\s*([-0-9.eE]+)[\s,]+([-0-9.eE]+)[\s,]+([0-9.eE]+)[\s,]+([0-9.eE]+)\s*")re");
    std::smatch m;
    if (std::regex_search(head, m, vb)) {
      float w = std::strtof(m[3].str().c_str(), nullptr), h = std::strtof(m[4].str().c_str(), nullptr);
      if (w > 0 && h > 0) size = {w, h};
    }
  }
  gSizes[ref] = size;
  return size;
}

// The program's own file: the kernel's link, since argv[0] of a program started from
// PATH (a menu entry) is a bare name.
static fs::path programFile(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && self.is_absolute()) return self;
  return fs::weakly_canonical(fs::path(argv0 ? argv0 : "."), ec);
}

std::string Assets::locateRoot(const char* argv0) {
  if (const char* env = std::getenv("SPUDWORKS_DATA"); env && *env) return env;
  std::error_code ec;
  fs::path exe = programFile(argv0).parent_path();
#ifdef SPUD_INSTALLED_DATA
  // An installed program: its data where the install put it, beside its bin folder.
  if (fs::path installed = (exe / SPUD_INSTALLED_DATA).lexically_normal();
      fs::is_directory(installed / config().gameFolderHolds, ec))
    return installed.string();
#endif
  // A program in a build folder: the source checkout's game folder above it.
  for (fs::path p = exe; !p.empty(); p = p.parent_path()) {
    fs::path game = p / config().gameFolder;
    if (fs::is_directory(game / config().gameFolderHolds, ec)) return game.string();
    if (p == p.parent_path()) break;
  }
#ifdef SPUD_DATA_DIR
  return SPUD_DATA_DIR;
#else
  return "game";
#endif
}

}  // namespace engine
