#pragma once
#include <string>

namespace headless {

/// Length in seconds of a PCM WAV file from its header, or `fallback` when unreadable.
double wavSeconds(const std::string& path, double fallback);

}  // namespace headless
