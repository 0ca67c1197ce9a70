/*
 * Reads the simulated network's settings from one comma-separated text. Every item is checked and
 * written to a copy of the current values, which replaces them only once the whole text has
 * passed, so a failed parse leaves the settings as they were.
 */
#include "engine/adnet/ad_settings.h"

#include <cmath>
#include <cstdlib>

namespace engine::adnet {

bool AdSettings::parse(const std::string& text, std::string& error) {
  AdSettings out = *this;
  size_t at = 0;
  // The end mark is size + 1, so the empty item after a trailing comma is still visited and
  // skipped, as is an empty text.
  while (at <= text.size()) {
    size_t comma = text.find(',', at);
    std::string item = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    at = comma == std::string::npos ? text.size() + 1 : comma + 1;
    if (item.empty()) continue;
    size_t eq = item.find('=');
    // Without "=" the whole item becomes the key and the value stays empty, which isNumber then
    // refuses.
    std::string key = item.substr(0, eq), value = eq == std::string::npos ? "" : item.substr(eq + 1);
    char* end = nullptr;
    double v = std::strtod(value.c_str(), &end);
    // strtod stops at the first character it cannot use, so "0.5x" fails the end test; isfinite
    // refuses "inf" and "nan", which strtod accepts.
    bool isNumber = !value.empty() && end && *end == '\0' && std::isfinite(v);
    auto bad = [&](const char* what) {
      error = "--ads: " + key + " needs " + what + ", not \"" + value + "\"";
      return false;
    };
    if (key == "latency") {
      if (!isNumber || v < 0) return bad("seconds of 0 or more");
      out.latency = v;
    } else if (key == "fill") {
      if (!isNumber || v < 0 || v > 1) return bad("a share from 0 to 1");
      out.fill = v;
    } else if (key == "fail-show") {
      if (!isNumber || v < 0 || v > 1) return bad("a share from 0 to 1");
      out.failShow = v;
    } else if (key == "seed") {
      // Checked against 2^64 before the cast, which is undefined beyond it.
      if (!isNumber || v < 0 || v >= 18446744073709551616.0 || v != double(uint64_t(v))) return bad("a whole number");
      out.seed = uint64_t(v);
    } else {
      error = "--ads: unknown setting \"" + key + "\" (latency, fill, fail-show, seed)";
      return false;
    }
  }
  *this = out;
  return true;
}

}  // namespace engine::adnet
