#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Script;
class BindContext;

/// One public script field as the scene file sees it: its name, its type's name for
/// error text, whether a scene must bind it (to something, never null), how to bind it
/// from JSON, and for a list how many entries it holds.
struct FieldInfo {
  const char* name;
  std::string typeName;
  bool required;
  std::function<void(const nlohmann::json&, BindContext&)> bind;
  std::function<size_t()> count;
};

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

/// Binds a JSON value into a field of type T, or throws a SceneError naming the problem.
/// Specialised in field_binders.h for every type a script may declare, each with the same
/// two calls, run while a scene file is read:
///   static std::string typeName();  // the type as error texts and the field list name it
///   static void bind(const nlohmann::json& j, T& out, BindContext& ctx);  // fills out
template <class T>
struct FieldBinder;

namespace detail {
void registerField(Script* self, FieldInfo info);
void registerListSizes(Script* self, std::initializer_list<std::pair<const char*, size_t>> sizes);
}  // namespace detail

/// One of a script's jobs held in a member object of its own: the SPUD_FIELDs and
/// SPUD_LIST_SIZES declared in a ScriptPart are the owning script's, bound from its entry
/// in the scene file. Construct it with that script, as a member of it.
class ScriptPart {
 public:
  explicit ScriptPart(Script& owner) : owner_(owner) {}
  Script& owner() const { return owner_; }

 private:
  Script& owner_;
};

/// Registers its field with the script under construction; see SPUD_FIELD.
struct FieldReg {
  template <class T>
  FieldReg(ScriptPart* part, const char* name, T* field, bool required)
      : FieldReg(&part->owner(), name, field, required) {}
  template <class T>
  FieldReg(Script* self, const char* name, T* field, bool required) {
    std::function<size_t()> count;
    if constexpr (IsList<T>::value) count = [field] { return field->size(); };
    detail::registerField(
        self, FieldInfo{name, FieldBinder<T>::typeName(), required,
                        [field](const nlohmann::json& j, BindContext& ctx) { FieldBinder<T>::bind(j, *field, ctx); },
                        std::move(count)});
  }
};

/// Registers the entry counts the script's lists must have; see SPUD_LIST_SIZES.
struct ListSizesReg {
  ListSizesReg(Script* self, std::initializer_list<std::pair<const char*, size_t>> sizes) {
    detail::registerListSizes(self, sizes);
  }
  ListSizesReg(ScriptPart* part, std::initializer_list<std::pair<const char*, size_t>> sizes)
      : ListSizesReg(&part->owner(), sizes) {}
};

}  // namespace engine

/// Declares a public script field once: the member, its binding by name from the scene
/// file, its type check and its error text. References (objects, components, clips) that
/// a scene must bind use SPUD_FIELD; ones that may stay empty use SPUD_OPTIONAL.
#define SPUD_FIELD(Type, name, ...) \
  Type name{__VA_ARGS__};           \
  ::engine::FieldReg spudReg_##name { this, #name, &name, true }
/// The entry counts a script's lists must have, where it reaches entries by position:
/// SPUD_LIST_SIZES({"chips", 12}, {"flavours", 3}); a scene file with other counts is
/// refused at load, naming the field.
// clang-format off
#define SPUD_LIST_SIZES(...) \
  ::engine::ListSizesReg spudListSizes_ { this, { __VA_ARGS__ } }
// clang-format on
#define SPUD_OPTIONAL(Type, name, ...) \
  Type name{__VA_ARGS__};              \
  ::engine::FieldReg spudReg_##name { this, #name, &name, false }
