/*
 * Reads one typed value by key. In the readers with a default an absent key gives that default, a
 * value of the wrong type goes to bindFail(), and only a checked value is converted. A key holding
 * null counts as present, so it fails the type check.
 */
#include "engine/scene/json_keys.h"

#include "engine/scene/field_binders.h"

namespace engine::jsonkey {
namespace {
std::string quoted(const char* key) { return std::string("\"") + key + "\""; }
}  // namespace

float num(const nlohmann::json& j, const char* key, float fallback) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_number()) bindFail(quoted(key) + " is not a number");
  // readFloat() sees only the value, so the key is added to its error here.
  try {
    return readFloat(j[key]);
  } catch (const SceneError& e) {
    bindFail(quoted(key) + ": " + e.what());
  }
}

int whole(const nlohmann::json& j, const char* key, int fallback) {
  if (!j.contains(key)) return fallback;
  // 1.0 is a float to the JSON library, so it is refused although its value is whole.
  if (!j[key].is_number_integer()) bindFail(quoted(key) + " is not a whole number");
  auto v = j[key].get<long long>();
  if (v < INT32_MIN || v > INT32_MAX) bindFail(quoted(key) + " is out of range");
  return int(v);
}

bool flag(const nlohmann::json& j, const char* key, bool fallback) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_boolean()) bindFail(quoted(key) + " is not true or false");
  return j[key].get<bool>();
}

std::string str(const nlohmann::json& j, const char* key) {
  if (!j.contains(key)) return {};
  if (!j[key].is_string()) bindFail(quoted(key) + " is not a string");
  return j[key].get<std::string>();
}

Vec2 vec2(const nlohmann::json& j, const char* key) {
  try {
    return readVec(j.at(key), 2).xy();
  } catch (const SceneError& e) {
    bindFail(quoted(key) + ": " + e.what());
  }
}

}  // namespace engine::jsonkey
