#pragma once
#include <optional>
#include <string>
#include <vector>

namespace sdl {

/// The OpenGL the display offers: none, a driver that rasterises on the CPU (Mesa's
/// llvmpipe, softpipe, swrast), or a GPU's.
enum class GlDriver { None, Software, Hardware };

/// Asks a short child process (this program started again, answering before its main),
/// so that the game does not keep a driver loaded that it may not draw with: Mesa stays
/// resident once loaded, with its libraries and a thread for each core. The child takes
/// about a tenth of a second, so it is asked first and answers while the game starts.
class GlProbe {
 public:
  /// Starts the child; `command` stands in for it (tests), its output read the same way.
  explicit GlProbe(std::vector<std::string> command = {});
  ~GlProbe();
  GlProbe(const GlProbe&) = delete;
  GlProbe& operator=(const GlProbe&) = delete;

  /// The answer, waiting at most `seconds` for it; none while the child is still asking.
  /// A child silent for two seconds from its start counts as no OpenGL.
  std::optional<GlDriver> answer(double seconds = 0);

 private:
  void finish(GlDriver driver);
  int out_ = -1;
  int child_ = -1;
  double startedAt_ = 0;
  std::string said_;
  std::optional<GlDriver> answer_;
};

/// Starts a probe and waits for its answer.
GlDriver probeGlDriver();

}  // namespace sdl
