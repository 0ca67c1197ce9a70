#pragma once
#include <string>

/// What the fuzz targets hold true for one input, shared with the suite that replays
/// every input that once failed. Each returns an empty string when all is well, else
/// what went wrong.
namespace fuzzcheck {

/// Teaches the loader the game's components and scripts over the real game folder.
void prepareScenes(const std::string& gameDir);
/// The bytes as a scene file: refused with a reason, or built, installed and run for
/// 300 frames.
std::string sceneInput(const std::string& bytes);

/// The bytes as a preferences file in `folder` (emptied first): parsed or refused; opened
/// from disk to the same values (or moved aside whole, its valid keys written back); a
/// write then reads back whole.
std::string prefsInput(const std::string& bytes, const std::string& folder);

}  // namespace fuzzcheck
