/*
 * Turns a clip's JSON into typed key tracks and works out each track's value at a given time.
 * Parsing reads the tracks one after another through a shared key reader, passing along the latest
 * time seen so that it can serve as the default length. Bad input stops the parse with an error,
 * so playback relies on key times that are never negative and never decrease. Sampling keeps no
 * state: the Animator passes in a time and applies the result to its object.
 */
#include "engine/anim/anim_clip.h"

#include <nlohmann/json.hpp>

#include "engine/assets/json_asset.h"
#include "engine/scene/field_binders.h"
#include "engine/scene/json_keys.h"
#include "engine/scene/scene_loader.h"

namespace engine {
using nlohmann::json;

namespace {
Ease easeNamed(const std::string& name) {
  static const std::pair<const char*, Ease> names[] = {{"Linear", Ease::Linear},       {"QuadIn", Ease::QuadIn},
                                                       {"QuadOut", Ease::QuadOut},     {"QuadInOut", Ease::QuadInOut},
                                                       {"SineInOut", Ease::SineInOut}, {"BackOut", Ease::BackOut}};
  for (auto& [n, e] : names)
    if (name == n) return e;
  bindFail("\"ease\": unknown ease \"" + name + "\" (Linear, QuadIn, QuadOut, QuadInOut, SineInOut, BackOut)");
}

Vec2 scaleValue(const json& v) {
  if (v.is_number()) return {readFloat(v), readFloat(v)};
  return readVec(v, 2).xy();
}

float number(const json& v) {
  if (!v.is_number()) bindFail("expected a number");
  return readFloat(v);
}

std::string artValue(const json& v) {
  if (!v.is_string()) bindFail("expected an art reference");
  std::string a = v.get<std::string>();
  // Looked up while parsing, so a missing picture fails the load instead of showing up when its
  // key is reached.
  if (!Assets::find(Assets::Kind::Art, a)) bindFail(Assets::whyMissing(Assets::Kind::Art, a));
  return a;
}

// Reads [[time, value], ...] in time order; `read` turns one value into T.
template <class T, class F>
std::vector<AnimClip::Key<T>> keys(const json& j, const char* name, F read, float& last) {
  std::vector<AnimClip::Key<T>> out;
  // A missing track is fine and stays empty, but one that is present needs at least one key.
  if (!j.contains(name)) return out;
  const json& list = j[name];
  if (!list.is_array() || list.empty()) bindFail(std::string("\"") + name + "\" needs a list of [time, value] keys");
  for (size_t i = 0; i < list.size(); ++i) {
    try {
      const json& k = list[i];
      if (!k.is_array() || k.size() != 2) bindFail("expected [time, value]");
      float t = number(k[0]);
      if (t < 0) bindFail("negative time");
      // Equal times pass, which allows a sudden jump between two values.
      if (!out.empty() && t < out.back().time) bindFail("time goes backwards");
      out.push_back({t, read(k[1])});
      last = std::max(last, t);
    } catch (const SceneError& e) {
      // Raised again with the track's name and the key's index, since the inner message knows
      // neither.
      bindFail(std::string("\"") + name + "\" key " + std::to_string(i) + ": " + e.what());
    }
  }
  return out;
}

template <class T, class Mix>
T sample(const std::vector<AnimClip::Key<T>>& k, float t, Ease ease, T none, Mix mix) {
  // The ease bends each stretch between two keys, not the clip as a whole: with QuadIn, halfway
  // from 0 to 8 gives 0.25 and so a value of 2.
  return sampleKeys(k, t, none, [&](const T& a, const T& b, float u) { return mix(a, b, applyEase(ease, u)); });
}

float mixFloat(float a, float b, float u) { return a + (b - a) * u; }
Vec2 mixVec(Vec2 a, Vec2 b, float u) { return a + (b - a) * u; }
}  // namespace

// The fallbacks here are neutral values: Animator::pose relies on them to take off what an earlier
// state added.
float AnimClip::rotationAt(float t) const { return sample(rotation, t, ease, 0.0f, mixFloat); }
Vec2 AnimClip::scaleAt(float t) const { return sample(scale, t, ease, Vec2{1, 1}, mixVec); }
Vec2 AnimClip::offsetAt(float t) const { return sample(offset, t, ease, Vec2{0, 0}, mixVec); }
Color AnimClip::tintAt(float t) const { return sample(tint, t, ease, Color{}, Color::lerp); }
float AnimClip::alphaAt(float t) const { return sample(alpha, t, ease, 1.0f, mixFloat); }

const std::string& AnimClip::spriteAt(float t) const {
  // Static because the caller gets a reference, which must outlive this call.
  static const std::string none;
  if (sprite.empty()) return none;
  // With keys at 0 and 1.5, a time of 1.4 gives the first and 1.5 already the second.
  size_t i = 0;
  while (i + 1 < sprite.size() && sprite[i + 1].time <= t) ++i;
  return sprite[i].value;
}

AnimClip AnimClip::parse(const json& j) {
  if (!j.is_object()) bindFail("a clip is a JSON object");
  checkKeys(j, {"length", "loop", "ease", "rotation", "scale", "offset", "tint", "alpha", "sprite", "events"});
  AnimClip c;
  float last = 0;
  c.rotation = keys<float>(j, "rotation", number, last);
  c.scale = keys<Vec2>(j, "scale", scaleValue, last);
  c.offset = keys<Vec2>(
      j, "offset", [](const json& v) { return readVec(v, 2).xy(); }, last);
  c.tint = keys<Color>(j, "tint", readColor, last);
  c.alpha = keys<float>(j, "alpha", number, last);
  c.sprite = keys<std::string>(j, "sprite", artValue, last);
  if (j.contains("events")) {
    const json& list = j["events"];
    if (!list.is_array()) bindFail("\"events\" needs a list of [time, \"operation\"]");
    for (size_t i = 0; i < list.size(); ++i) {
      const json& e = list[i];
      if (!e.is_array() || e.size() != 2 || !e[0].is_number() || !e[1].is_string() || readFloat(e[0]) < 0)
        bindFail("\"events\" entry " + std::to_string(i) + ": expected [time, \"operation\"]");
      // Events need no time order, unlike keys; those passed in one step are called in list order.
      c.events.push_back({readFloat(e[0]), e[1].get<std::string>()});
      last = std::max(last, c.events.back().time);
    }
  }
  // Tracks ending at 2 and an event at 2.5 give 2.5 unless a length is written, which may also be
  // shorter.
  c.length = jsonkey::num(j, "length", last);
  c.loop = jsonkey::flag(j, "loop", true);
  if (j.contains("ease")) c.ease = easeNamed(jsonkey::str(j, "ease"));
  if (c.length < 0) bindFail("\"length\" is negative");
  // Animator::advance wraps by taking off whole lengths, which gets nowhere with 0. A clip whose
  // only key is at 0 therefore needs a length or "loop": false.
  if (c.loop && c.length <= 0) bindFail("a looping clip needs a length above 0");
  return c;
}

std::shared_ptr<const AnimClip> AnimClip::load(const std::string& ref) {
  return loadJsonAsset(Assets::Kind::Anim, ref, &AnimClip::parse);
}

}  // namespace engine
