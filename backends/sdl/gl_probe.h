#pragma once
#include <string>
#include <vector>

namespace sdl {

/// The OpenGL the display offers: none, a driver that rasterises on the CPU (Mesa's
/// llvmpipe, softpipe, swrast), or a GPU's.
enum class GlDriver { None, Software, Hardware };

/// Whether the machine has a GPU to draw with: a DRM render node (renderD128 and on, in
/// the device folder, SPUD_DRI_DIR or /dev/dri) or NVIDIA's own device beside that
/// folder. Without one there is no OpenGL in hardware to look for. Loads no driver.
bool hasRenderDevice();

/// Asks a short child process (this program started again, answering before its main),
/// so that the game does not keep a driver loaded that it may not draw with: Mesa stays
/// resident once loaded, with its libraries and a thread for each core. The child takes
/// about a tenth of a second: start it first, and the rest of start-up runs meanwhile.
class GlProbe {
 public:
  /// Starts the child; `command` stands in for it (tests), its output read the same way.
  explicit GlProbe(std::vector<std::string> command = {});
  ~GlProbe();
  GlProbe(const GlProbe&) = delete;
  GlProbe& operator=(const GlProbe&) = delete;

  /// Waits for the answer; a child silent for two seconds from its start counts as no
  /// OpenGL.
  GlDriver answer();

 private:
  void finish(GlDriver driver);
  int out_ = -1;
  int child_ = -1;
  double startedAt_ = 0;
  bool answered_ = false;
  GlDriver driver_ = GlDriver::None;
};

}  // namespace sdl
