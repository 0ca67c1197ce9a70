#pragma once

namespace engine {
class Engine;
}

/// How a window's loop (the desktop's, the page's) leaves a still picture alone: after a
/// frame that drew nothing, with nothing due within a frame, it waits for input or for the
/// next due time, at most a quarter second; the frame that ends the wait lets the time it
/// waited go by in frames of the usual length, so the game runs as it would have.
namespace idle {

constexpr double kStep = 1.0 / 60.0, kLongestWait = 0.25;

/// Seconds the loop may wait after the frame just run, 0 when it may not. A recorded
/// play (`replaying`) keeps every frame, so its actions land on the frames they name.
double waitAfter(const engine::Engine& eng, bool replaying);

/// Runs the frame that ends a wait of `dt` seconds.
void wake(engine::Engine& eng, float dt);

}  // namespace idle
