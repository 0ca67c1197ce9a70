#pragma once
#include <functional>
#include <memory>

#include "game/autoplay/hands.h"

namespace engine {
class GameObject;
}

/// Opens a locked choice as a child would: taps its video badge and says yes; the prompt
/// answerer watches the video to the end and closes it. Runs as a sequence of the scene;
/// the flag turns true when `opened` holds or the question has gone without it (no
/// video, no internet: the choice stays locked).
std::shared_ptr<const bool> unlockWithVideo(Hands& h, engine::GameObject* badge, std::function<bool()> opened);
