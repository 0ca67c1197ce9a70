#pragma once
#include "engine/math/vec.h"

namespace engine {
class GameObject;
}

/// How far from its centre a thing a child must pick up or tap still answers, in world
/// units: small art gets a touch area at least twice this across.
constexpr float kReach = 0.6f;

/// Where a press takes the object: its collider's bounds, grown about their centre to at
/// least 2 kReach across each way. Empty when the collider is off, hidden or missing.
engine::Bounds reachOf(const engine::GameObject& o);
/// Whether a press at `at` takes the object.
bool reaches(const engine::GameObject* o, engine::Vec2 at);
