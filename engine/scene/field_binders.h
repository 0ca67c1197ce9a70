/*
 * Turns JSON values from a scene file into typed script fields, with one FieldBinder
 * specialisation for each supported type. FieldReg in field.h picks the specialisation from the
 * field's declared type and stores its bind call for the loader to run later. Plain values are
 * checked and copied; pointers go through BindContext::resolve to an object and then through
 * componentOf to the part wanted; lists hand each entry to the binder of their element type.
 * Refusals travel as SceneError, and outer levels may put more context in front of the text.
 */
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/math/vec.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/body.h"
#include "engine/scene/art_ref.h"
#include "engine/scene/collider.h"
#include "engine/scene/field.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_error.h"
#include "engine/scene/script.h"
#include "engine/scene/sprite.h"
#include "engine/scene/ui_button.h"
#include "engine/scene/ui_image.h"
#include "engine/scene/ui_text.h"

namespace engine {

/// What a binder needs: the objects of the scene being built, to resolve paths.
class BindContext {
 public:
  virtual ~BindContext() = default;
  /// The object at a path from the scene root, or a SceneError.
  virtual GameObject* resolve(const std::string& path) = 0;
};

/// Refuses the value being bound; the loader adds the field and object to `what`.
[[noreturn]] inline void bindFail(const std::string& what) { throw SceneError(what); }

/// "number", "string", "array"...: what a value is, for "expected X, got Y".
inline const char* jsonKind(const nlohmann::json& j) { return j.type_name(); }

/// A number that fits a float (no infinity from 1e999); throws SceneError otherwise.
float readFloat(const nlohmann::json& j);

// Takes JSON true and false only; 0, 1 and "true" are refused rather than converted.
template <>
struct FieldBinder<bool> {
  static std::string typeName() { return "bool"; }
  static void bind(const nlohmann::json& j, bool& out, BindContext&) {
    if (!j.is_boolean()) bindFail(std::string("expected true or false, got ") + jsonKind(j));
    out = j.get<bool>();
  }
};

template <>
struct FieldBinder<int> {
  static std::string typeName() { return "int"; }
  static void bind(const nlohmann::json& j, int& out, BindContext&) {
    // Goes by how the number is written: 3 is an integer to the JSON parser, while 3.0 is a
    // floating-point value and is refused.
    if (!j.is_number_integer()) bindFail(std::string("expected a whole number, got ") + jsonKind(j));
    // Read into a wider type first, so that 3000000000 reaches the range check intact instead of
    // being wrapped into an int.
    auto v = j.get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) bindFail("number out of range");
    out = int(v);
  }
};

template <>
struct FieldBinder<float> {
  static std::string typeName() { return "float"; }
  static void bind(const nlohmann::json& j, float& out, BindContext&) {
    // readFloat makes the same test, but checking here lets the error name the kind of value that
    // was found. Whole numbers pass as well.
    if (!j.is_number()) bindFail(std::string("expected a number, got ") + jsonKind(j));
    out = readFloat(j);
  }
};

template <>
struct FieldBinder<std::string> {
  static std::string typeName() { return "string"; }
  static void bind(const nlohmann::json& j, std::string& out, BindContext&) {
    if (!j.is_string()) bindFail(std::string("expected a string, got ") + jsonKind(j));
    out = j.get<std::string>();
  }
};

/// Reads [x, y] or [x, y, z]; throws SceneError otherwise.
Vec3 readVec(const nlohmann::json& j, int minCount);
/// Reads "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1; throws SceneError otherwise.
Color readColor(const nlohmann::json& j);

// A third number is accepted and dropped: [1, 2, 5] binds as (1, 2).
template <>
struct FieldBinder<Vec2> {
  static std::string typeName() { return "vector2"; }
  static void bind(const nlohmann::json& j, Vec2& out, BindContext&) { out = readVec(j, 2).xy(); }
};
// The z may be left out and is then 0: [1, 2] binds as (1, 2, 0).
template <>
struct FieldBinder<Vec3> {
  static std::string typeName() { return "vector3"; }
  static void bind(const nlohmann::json& j, Vec3& out, BindContext&) { out = readVec(j, 2); }
};
template <>
struct FieldBinder<Color> {
  static std::string typeName() { return "colour"; }
  static void bind(const nlohmann::json& j, Color& out, BindContext&) { out = readColor(j); }
};

template <>
struct FieldBinder<SoundClip> {
  static std::string typeName() { return "sound"; }
  static void bind(const nlohmann::json& j, SoundClip& out, BindContext&) {
    if (!j.is_string()) bindFail(std::string("expected a sound reference, got ") + jsonKind(j));
    out.path = j.get<std::string>();
    // Looked up while the scene is read, so a wrong name is reported then and not when the sound
    // is first played. An empty string is looked up like any other, whereas the "clip" key of an
    // audio component lets it pass.
    if (!Assets::find(Assets::Kind::Sound, out.path)) bindFail(Assets::whyMissing(Assets::Kind::Sound, out.path));
  }
};

template <>
struct FieldBinder<ArtRef> {
  static std::string typeName() { return "art"; }
  static void bind(const nlohmann::json& j, ArtRef& out, BindContext&) {
    if (!j.is_string()) bindFail(std::string("expected an art reference, got ") + jsonKind(j));
    out.path = j.get<std::string>();
    if (!Assets::find(Assets::Kind::Art, out.path)) bindFail(Assets::whyMissing(Assets::Kind::Art, out.path));
  }
};

namespace detail {
// Chooses the getter at compile time; the result is null when the object lacks the component.
// Script classes are matched by their base, so a new script needs no line here, but a new
// component kind does. The assertion depends on T so that it fires only for a type that reaches
// it.
template <class T>
T* componentOf(GameObject& o) {
  if constexpr (std::is_same_v<T, GameObject>) return &o;
  else if constexpr (std::is_base_of_v<Script, T>) return o.script<T>();
  else if constexpr (std::is_same_v<T, Sprite>) return o.sprite();
  else if constexpr (std::is_same_v<T, Collider>) return o.collider();
  else if constexpr (std::is_same_v<T, BoxCollider>) return o.boxCollider();
  else if constexpr (std::is_same_v<T, PolygonCollider>) return o.polygonCollider();
  else if constexpr (std::is_same_v<T, Body>) return o.body();
  else if constexpr (std::is_same_v<T, Animator>) return o.animator();
  else if constexpr (std::is_same_v<T, ParticleEmitter>) return o.particles();
  else if constexpr (std::is_same_v<T, AudioSource>) return o.audio();
  else if constexpr (std::is_same_v<T, UIImage>) return o.uiImage();
  else if constexpr (std::is_same_v<T, UIText>) return o.uiText();
  else if constexpr (std::is_same_v<T, UIButton>) return o.button();
  else static_assert(sizeof(T) == 0, "no binder for this pointer type");
}
// The words for error texts. Box and polygon colliders share "collider" through the base-class
// test. The last branch takes whatever is left, so a kind added to componentOf needs a branch
// above it here, or its errors would call it a UI button.
template <class T>
const char* kindName() {
  if constexpr (std::is_same_v<T, GameObject>) return "object";
  else if constexpr (std::is_base_of_v<Script, T>) return "script";
  else if constexpr (std::is_same_v<T, Sprite>) return "sprite";
  else if constexpr (std::is_base_of_v<Collider, T>) return "collider";
  else if constexpr (std::is_same_v<T, Body>) return "body";
  else if constexpr (std::is_same_v<T, Animator>) return "animator";
  else if constexpr (std::is_same_v<T, ParticleEmitter>) return "particle effect";
  else if constexpr (std::is_same_v<T, AudioSource>) return "audio source";
  else if constexpr (std::is_same_v<T, UIImage>) return "UI image";
  else if constexpr (std::is_same_v<T, UIText>) return "UI text";
  else return "UI button";
}
}  // namespace detail

/// An object path, bound to the object or to its component (or script) of type T.
template <class T>
struct FieldBinder<T*> {
  static std::string typeName() { return std::string(detail::kindName<T>()) + " reference"; }
  static void bind(const nlohmann::json& j, T*& out, BindContext& ctx) {
    // Null clears the reference. Whether the field may stay empty is not known here; that is the
    // `required` flag in its FieldInfo.
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) bindFail(std::string("expected an object path, got ") + jsonKind(j));
    // By its contract resolve throws for an unknown path instead of returning null, which is why
    // the result is dereferenced untested.
    GameObject* o = ctx.resolve(j.get<std::string>());
    // The component must already be on the target, so objects get their components and scripts
    // before references to them are bound. A Collider field accepts either shape, while a
    // BoxCollider field fails on an object with a polygon.
    out = detail::componentOf<T>(*o);
    if (!out) bindFail("object \"" + j.get<std::string>() + "\" has no " + detail::kindName<T>());
  }
};

// Works by recursion on the element type, so lists of references and lists of lists need no code
// of their own.
template <class T>
struct FieldBinder<std::vector<T>> {
  static std::string typeName() { return "list of " + FieldBinder<T>::typeName(); }
  static void bind(const nlohmann::json& j, std::vector<T>& out, BindContext& ctx) {
    if (!j.is_array()) bindFail(std::string("expected a list, got ") + jsonKind(j));
    // The scene's list replaces the default entries declared in the script; it does not add to
    // them.
    out.clear();
    for (size_t i = 0; i < j.size(); ++i) {
      // Value-initialised, so numbers start at 0 and pointers at null before the entry is bound.
      T v{};
      try {
        FieldBinder<T>::bind(j[i], v, ctx);
      } catch (const SceneError& e) {
        // Positions count from 0 and nest: a bad third entry in the second inner list reads "entry
        // 1: entry 2: " and then the reason.
        bindFail("entry " + std::to_string(i) + ": " + e.what());
      }
      out.push_back(std::move(v));
    }
  }
};

}  // namespace engine
