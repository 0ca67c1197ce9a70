/*
 * Builds a small game folder on disk for tests: fake art, silent sounds and scene files.
 * References are mapped to paths by refPath() and written by writeFile(), which creates the
 * folders on the way. Scenes are also listed in the engine's catalogue, so they can be opened by
 * name.
 */
#include "tests/harness/temp_game.h"

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/scene/scene_catalogue.h"

namespace test {
namespace fs = std::filesystem;

namespace {
// Splits at the first slash: "common/box" with "art" and ".svg" gives ROOT/common/art/box.svg.
fs::path refPath(const std::string& root, const std::string& ref, const char* folder, const char* ext) {
  size_t slash = ref.find('/');
  return fs::path(root) / ref.substr(0, slash) / folder / (ref.substr(slash + 1) + ext);
}

void writeFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}
}  // namespace

TempGame::TempGame() {
  char tmpl[] = "/tmp/spudgame-XXXXXX";
  if (char* d = mkdtemp(tmpl)) dir_ = d;
}

TempGame::~TempGame() {
  std::error_code ec;
  if (!dir_.empty()) fs::remove_all(dir_, ec);
}

void TempGame::art(const std::string& ref, float w, float h) const {
  // The rectangle covers one unit only; the viewBox carries the size asked for.
  writeFile(refPath(dir_, ref, "art", ".svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                                                   std::to_string(w) + " " + std::to_string(h) +
                                                   "\"><rect width=\"1\" height=\"1\" fill=\"#f2c14e\"/></svg>\n");
}

void TempGame::sound(const std::string& ref) const {
  // 0.1 s of silence, 8 kHz mono 16-bit PCM.
  const uint32_t rate = 8000, samples = 800, data = samples * 2;
  std::string w = "RIFF";
  auto u32 = [&](uint32_t v) {
    // Lowest byte first, as WAV requires: 8000 is written as 40 1F 00 00.
    for (int i = 0; i < 4; ++i) w += char((v >> (8 * i)) & 0xff);
  };
  auto u16 = [&](uint16_t v) {
    for (int i = 0; i < 2; ++i) w += char((v >> (8 * i)) & 0xff);
  };
  // The RIFF size leaves out its own first 8 bytes: 1636 here, for a file of 1644.
  u32(36 + data);
  w += "WAVEfmt ";
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  w += "data";
  u32(data);
  w.append(data, '\0');
  writeFile(refPath(dir_, ref, "sounds", ".wav"), w);
}

std::string TempGame::scene(const std::string& stem, const std::string& json) const {
  fs::path p = fs::path(dir_) / (stem + ".scene.json");
  writeFile(p, json);
  // Parsing without exceptions lets a test write broken JSON: the file is still written, just not
  // listed.
  auto j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_object() && j.contains("scene") && j["scene"].is_string())
    engine::SceneCatalogue::add(j["scene"].get<std::string>(), p.string());
  return p.string();
}

}  // namespace test
