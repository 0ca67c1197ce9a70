#pragma once
#include <cstddef>
#include <string>

namespace engine {

/// What reading one file found. Every file the game reads comes through `readFile`.
struct FileRead {
  enum Kind { Read, Missing, Refused };
  Kind kind = Missing;
  std::string text;       ///< Read: the bytes
  std::string why;        ///< Missing or Refused: "is a folder", "is larger than 4 MiB", ...
  bool tooLarge = false;  ///< Refused for being over maxBytes (readFile only)
  /// True when the bytes were read.
  bool ok() const { return kind == Read; }
  /// One line naming the file and what it is: "PATH is a named pipe".
  std::string line(const std::string& path) const { return path + " " + why; }
};

/// Reads a whole regular file of at most maxBytes. Never blocks (a named pipe), never reads
/// what is not a regular file (a folder, a device), never more than maxBytes; with
/// `within` set, refuses a file whose real place (links resolved) is outside that folder.
FileRead readFile(const std::string& path, std::size_t maxBytes, const std::string& within = {});
/// The first bytes of a regular file, up to maxBytes, under the same rules.
FileRead readHead(const std::string& path, std::size_t maxBytes, const std::string& within = {});

/// Whether path, links resolved, lies inside folder (links resolved too).
bool insideFolder(const std::string& path, const std::string& folder);
/// "4 MiB", "512 KiB": a limit as the lines above state it.
std::string sizeText(std::size_t bytes);

}  // namespace engine
