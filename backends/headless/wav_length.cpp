/*
 * Walks the chunks of a RIFF file, keeping the byte rate from "fmt " until "data" gives the size
 * to divide by it: 88200 bytes at 44100 a second last 2.0 seconds.
 */
#include "backends/headless/wav_length.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace headless {

double wavSeconds(const std::string& path, double fallback) {
  std::ifstream in(path, std::ios::binary);
  char riff[12];
  if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return fallback;
  uint32_t byteRate = 0;
  char hdr[8];
  while (in.read(hdr, 8)) {
    uint32_t size;
    std::memcpy(&size, hdr + 4, 4);
    if (std::memcmp(hdr, "fmt ", 4) == 0) {
      char fmt[16];
      if (size < 16 || !in.read(fmt, 16)) return fallback;
      std::memcpy(&byteRate, fmt + 8, 4);
      // Chunks are padded to an even length; with 16 bytes read, a size of 18 skips 2 more.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(hdr, "data", 4) == 0) {
      // Still zero when "data" comes before "fmt ".
      return byteRate ? double(size) / byteRate : fallback;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return fallback;
}

}  // namespace headless
