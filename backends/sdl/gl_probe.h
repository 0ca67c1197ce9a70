#pragma once

namespace sdl {

/// The OpenGL the display offers: none, a driver that rasterises on the CPU (Mesa's
/// llvmpipe, softpipe, swrast), or a GPU's.
enum class GlDriver { None, Software, Hardware };

/// Asks a short child process (this program started again, answering before its main),
/// so that the game does not keep a driver loaded that it may not draw with: Mesa stays
/// resident once loaded, with its libraries and a thread for each core.
GlDriver probeGlDriver();

}  // namespace sdl
