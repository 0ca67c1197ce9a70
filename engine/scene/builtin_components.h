#pragma once

namespace engine {

/// Teaches the scene loader the built-in component keys; idempotent.
void registerBuiltinComponents();

}  // namespace engine
