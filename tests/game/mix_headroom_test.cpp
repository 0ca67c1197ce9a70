// Several sounds at once never reach full scale: every sound the whole game asks for is
// mixed as the mixer mixes it, at its volume and the mixer's headroom, and no sample of
// the mix may clip.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/platform/interfaces.h"
#include "tests/harness/harness.h"

namespace {

constexpr int kRate = 44100;

// The samples of a mono 16-bit PCM WAV as -1..1; empty when it is not one.
std::vector<float> samples(const std::string& clip) {
  std::vector<float> out;
  auto file = engine::Assets::find(engine::Assets::Kind::Sound, clip);
  if (!file) return out;
  std::ifstream in(*file, std::ios::binary);
  char riff[12], hdr[8];
  if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0) return out;
  uint16_t channels = 0, bits = 0;
  while (in.read(hdr, 8)) {
    uint32_t size;
    std::memcpy(&size, hdr + 4, 4);
    if (std::memcmp(hdr, "fmt ", 4) == 0) {
      std::vector<char> fmt(size);
      in.read(fmt.data(), size);
      std::memcpy(&channels, fmt.data() + 2, 2);
      std::memcpy(&bits, fmt.data() + 14, 2);
    } else if (std::memcmp(hdr, "data", 4) == 0) {
      if (channels != 1 || bits != 16) return out;
      std::vector<int16_t> raw(size / 2);
      in.read(reinterpret_cast<char*>(raw.data()), std::streamsize(raw.size() * 2));
      for (int16_t v : raw) out.push_back(float(v) / 32768.0f);
      return out;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return out;
}

TEST(Mix, TheWholeGameNeverClips) {
  test::Harness h;
  ASSERT_EQ(h.autoplay("12. Final Scene", nullptr, nullptr), "");
  const auto& heard = h.mixer().heard;
  const auto& stopped = h.mixer().stopped;
  ASSERT_GT(heard.size(), 100u);
  double end = 0;
  for (auto& e : heard) end = std::max(end, e.time + 2.0);
  std::vector<float> mix(size_t(end * kRate) + 1, 0.0f);
  std::map<std::string, std::vector<float>> clips;
  for (size_t i = 0; i < heard.size(); ++i) {
    const auto& e = heard[i];
    auto [it, added] = clips.try_emplace(e.clip);
    // Compressed music is taken at full scale all the way: louder than it ever is.
    if (added) it->second = samples(e.clip);
    if (added && it->second.empty()) it->second.assign(kRate * 30, 1.0f);
    const std::vector<float>& pcm = it->second;
    // A voice plays until its source stops it or starts another clip; a loop goes round.
    double until = e.loop ? end : e.time + double(pcm.size()) / kRate;
    if (e.source >= 0) {
      for (size_t j = i + 1; j < heard.size(); ++j)
        if (heard[j].source == e.source) {
          until = std::min(until, heard[j].time);
          break;
        }
      for (auto& s : stopped)
        if (s.source == e.source && s.time >= e.time) {
          until = std::min(until, s.time);
          break;
        }
    }
    size_t from = size_t(e.time * kRate), to = std::min(mix.size(), size_t(until * kRate));
    for (size_t k = from; k < to; ++k) mix[k] += pcm[(k - from) % pcm.size()] * e.volume * engine::kMixHeadroom;
  }
  long clipped = 0;
  float peak = 0;
  double worstAt = 0;
  for (size_t k = 0; k < mix.size(); ++k) {
    float v = std::abs(mix[k]);
    if (v >= 32767.0f / 32768.0f) ++clipped;
    if (v > peak) {
      peak = v;
      worstAt = double(k) / kRate;
    }
  }
  EXPECT_EQ(clipped, 0) << "samples at full scale; the loudest moment is at " << worstAt << " s";
  std::printf("mix peak %.1f dBFS at %.1f s of game time\n", 20 * std::log10(peak), worstAt);
}

}  // namespace
