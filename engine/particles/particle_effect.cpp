/*
 * Turns the JSON form of a particle effect into a checked ParticleEffect and samples its size and
 * colour curves over a particle's life. Parsing starts from the struct's defaults and overwrites
 * them key by key in a fixed order, so an absent key keeps its default and the first bad value
 * ends the parse with a SceneError. Errors raised inside a curve or list are caught and thrown
 * again with the key or entry in front, so the small readers need not know where their value sits.
 */
#include "engine/particles/particle_effect.h"

#include <nlohmann/json.hpp>

#include "engine/assets/json_asset.h"
#include "engine/core/config.h"
#include "engine/scene/field_binders.h"
#include "engine/scene/json_keys.h"
#include "engine/scene/scene_loader.h"

namespace engine {
using nlohmann::json;

namespace {
std::string quoted(const char* key) { return std::string("\"") + key + "\""; }

// A single number gives both ends, so 3 becomes {3, 3}. A pair must have low <= high: [2, 2]
// passes, [4, 2] fails.
ParticleEffect::Range range(const json& j, const char* key, ParticleEffect::Range fallback) {
  if (!j.contains(key)) return fallback;
  const json& v = j[key];
  if (v.is_number()) return {readFloat(v), readFloat(v)};
  if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() && readFloat(v[0]) <= readFloat(v[1]))
    return {readFloat(v[0]), readFloat(v[1])};
  bindFail(quoted(key) + " needs a number or [low, high]");
}

// [[life, value], ...] with lives from 0 to 1 in order, or one value for the whole life.
template <class T, class Read>
std::vector<Key<T>> curve(const json& j, const char* key, std::vector<Key<T>> fallback, Read read) {
  if (!j.contains(key)) return fallback;
  const json& v = j[key];
  std::vector<Key<T>> out;
  try {
    // Whatever is not a list of lists goes whole to read as one key at life 0, which sampleKeys
    // then holds for the whole life. Testing for empty first keeps v[0] off an empty list.
    if (!v.is_array() || v.empty() || !v[0].is_array()) return {{0, read(v)}};
    for (size_t i = 0; i < v.size(); ++i) {
      const json& k = v[i];
      if (!k.is_array() || k.size() != 2 || !k[0].is_number())
        bindFail("key " + std::to_string(i) + ": expected [life, value]");
      float t = readFloat(k[0]);
      // sampleKeys walks forward and relies on this order. Equal lives pass and make a jump: [[0,
      // 1], [0.5, 1], [0.5, 0], [1, 0]] gives 1 up to 0.5 and 0 after it.
      if (t < 0 || t > 1 || (!out.empty() && t < out.back().time))
        bindFail("key " + std::to_string(i) + ": lives run from 0 to 1 in order");
      out.push_back({t, read(k[1])});
    }
  } catch (const SceneError& e) {
    bindFail(quoted(key) + ": " + e.what());
  }
  return out;
}

// The message names no key; curve puts it in front.
float number(const json& v) {
  if (!v.is_number()) bindFail("expected a number");
  return readFloat(v);
}
}  // namespace

float ParticleEffect::sizeAt(float life) const {
  return sampleKeys(size, life, 0.0f, [](float a, float b, float u) { return a + (b - a) * u; });
}

Color ParticleEffect::colorAt(float life) const { return sampleKeys(color, life, Color{}, Color::lerp); }

ParticleEffect ParticleEffect::parse(const json& j) {
  if (!j.is_object()) bindFail("an effect is a JSON object");
  checkKeys(j, {"art",       "duration", "loop",   "rate",         "bursts", "lifetime", "speed",
                "direction", "spread",   "radius", "gravity",      "spin",   "rotation", "size",
                "sizeScale", "color",    "tints",  "maxParticles", "space",  "layer",    "order"});
  ParticleEffect e;
  using namespace jsonkey;
  if (j.contains("art")) {
    e.art = str(j, "art");
    if (!Assets::find(Assets::Kind::Art, e.art)) bindFail(Assets::whyMissing(Assets::Kind::Art, e.art));
  }
  e.duration = num(j, "duration", e.duration);
  e.loop = flag(j, "loop", e.loop);
  e.rate = num(j, "rate", e.rate);
  // A one-shot effect may last 0 seconds; a loop needs a duration above 0.
  if (e.duration < 0 || (e.loop && e.duration <= 0)) bindFail("\"duration\" must be above 0");
  if (e.rate < 0) bindFail("\"rate\" is negative");
  if (j.contains("bursts")) {
    if (!j["bursts"].is_array()) bindFail("\"bursts\" needs a list of { \"time\", \"count\" }");
    for (size_t i = 0; i < j["bursts"].size(); ++i) {
      const json& b = j["bursts"][i];
      if (!b.is_object()) bindFail("\"bursts\" entry " + std::to_string(i) + " is not a JSON object");
      try {
        checkKeys(b, {"time", "count"});
        // The contains test comes first because reading an absent key of a const json is
        // undefined. A count of 0 is accepted.
        if (!b.contains("count") || !b["count"].is_number_integer() || b["count"].get<int>() < 0)
          bindFail("\"count\" needs a whole number of particles");
        float t = num(b, "time", 0);
        if (t < 0) bindFail("\"time\" is negative");
        e.bursts.push_back({t, b["count"].get<int>()});
      } catch (const SceneError& err) {
        bindFail("\"bursts\" entry " + std::to_string(i) + ": " + err.what());
      }
    }
  }
  e.lifetime = range(j, "lifetime", e.lifetime);
  // Testing lo is enough, since range never returns a hi below it.
  if (e.lifetime.lo <= 0) bindFail("\"lifetime\" must be above 0");
  e.speed = range(j, "speed", e.speed);
  e.spin = range(j, "spin", e.spin);
  e.rotation = range(j, "rotation", e.rotation);
  e.sizeScale = range(j, "sizeScale", e.sizeScale);
  e.direction = num(j, "direction", e.direction);
  e.spread = num(j, "spread", e.spread);
  e.radius = num(j, "radius", e.radius);
  // A plain number is the y part: -3 becomes {0, -3}, a downward pull with y up.
  if (j.contains("gravity"))
    e.gravity = j["gravity"].is_number() ? Vec2{0, readFloat(j["gravity"])} : vec2(j, "gravity");
  e.size = curve<float>(j, "size", e.size, number);
  e.color = curve<Color>(j, "color", e.color, readColor);
  if (j.contains("tints")) {
    if (!j["tints"].is_array() || j["tints"].empty()) bindFail("\"tints\" needs a list of colours");
    for (size_t i = 0; i < j["tints"].size(); ++i) try {
        e.tints.push_back(readColor(j["tints"][i]));
      } catch (const SceneError& err) {
        bindFail("\"tints\" entry " + std::to_string(i) + ": " + err.what());
      }
  }
  // Checked by hand because value() would quietly cut 2.5 down to 2.
  if (j.contains("maxParticles") && (!j["maxParticles"].is_number_integer() || j["maxParticles"].get<int>() < 1))
    bindFail("\"maxParticles\" needs a whole number above 0");
  e.maxParticles = j.value("maxParticles", e.maxParticles);
  std::string space = str(j, "space");
  if (!space.empty() && space != "world" && space != "local") bindFail("\"space\" is \"world\" or \"local\"");
  e.local = space == "local";
  std::string layer = str(j, "layer");
  // parseSortingLayer fills e.layer as part of the test.
  if (!layer.empty() && !parseSortingLayer(layer, e.layer)) bindFail("unknown sorting layer \"" + layer + "\"");
  e.order = jsonkey::whole(j, "order", e.order);
  return e;
}

// The result is shared and const, so no holder can change the effect for another.
std::shared_ptr<const ParticleEffect> ParticleEffect::load(const std::string& ref) {
  return loadJsonAsset(Assets::Kind::Effect, ref, &ParticleEffect::parse);
}

}  // namespace engine
