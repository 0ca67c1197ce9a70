#pragma once
#include "engine/flow/task.h"

/// Tells the scene's fader to cover and waits its speed in real seconds (the wait both
/// scene-change buttons make before they load).
engine::WaitAwaiter fadeOutWait();
