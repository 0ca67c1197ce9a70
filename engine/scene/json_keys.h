#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/math/vec.h"

/// Reading one key of a JSON object in a scene, clip or effect file. Each throws a
/// SceneError that names the key when the value has the wrong type.
namespace engine::jsonkey {

/// The number under `key`, or `fallback` when the key is absent.
float num(const nlohmann::json& j, const char* key, float fallback);
/// The whole number under `key` that fits an int, or `fallback` when absent.
int whole(const nlohmann::json& j, const char* key, int fallback);
/// The true or false under `key`, or `fallback` when absent.
bool flag(const nlohmann::json& j, const char* key, bool fallback);
/// The string under `key`, or "" when absent.
std::string str(const nlohmann::json& j, const char* key);
/// [x, y] under `key` (which must be present).
Vec2 vec2(const nlohmann::json& j, const char* key);

}  // namespace engine::jsonkey
