#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Script;
class BindContext;

/// One public script field as the scene file sees it: its name, its type's name for
/// error text, whether a shipped scene must bind it, and how to bind it from JSON.
struct FieldInfo {
  const char* name;
  std::string typeName;
  bool required;
  std::function<void(const nlohmann::json&, BindContext&)> bind;
};

/// Binds a JSON value into a field of type T, or throws a SceneError naming the problem.
/// Specialised in field_binders.h for every type a script may declare.
template <class T>
struct FieldBinder;

namespace detail {
void registerField(Script* self, FieldInfo info);
}

/// Registers its field with the script under construction; see SPUD_FIELD.
struct FieldReg {
  template <class T>
  FieldReg(Script* self, const char* name, T* field, bool required) {
    detail::registerField(self, FieldInfo{name, FieldBinder<T>::typeName(), required,
                                          [field](const nlohmann::json& j, BindContext& ctx) {
                                            FieldBinder<T>::bind(j, *field, ctx);
                                          }});
  }
};

}  // namespace engine

/// Declares a public script field once: the member, its binding by name from the scene
/// file, its type check and its error text. References (objects, components, clips) that
/// a scene must bind use SPUD_FIELD; ones that may stay empty use SPUD_OPTIONAL.
#define SPUD_FIELD(Type, name, ...)  \
  Type name{__VA_ARGS__};            \
  ::engine::FieldReg spudReg_##name { this, #name, &name, true }
#define SPUD_OPTIONAL(Type, name, ...) \
  Type name{__VA_ARGS__};              \
  ::engine::FieldReg spudReg_##name { this, #name, &name, false }
