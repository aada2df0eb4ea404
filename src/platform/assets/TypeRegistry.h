#pragma once
// The component and data-asset types that data files may name, with their serialised fields and
// the methods that data-wired events may call. Each type describes itself once:
//   void Enemy::Describe(TypeBuilder<Enemy>& t) { t.Field("_kind", &Enemy::_kind); }
//   registry.Add<Enemy>("Enemy");
// A type may have no Describe (no fields); a Describe of any other form is a compile error.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/assets/FieldContext.h"
#include "platform/assets/ValueRule.h"
#include "platform/core/GameObject.h"

class Component;
class GameObject;
class Object;
class ScriptableObject;

// Applies one decoded field value to an instance.
using FieldApplier = std::function<void(Object& target, const ApplyContext& context)>;

struct FieldInfo {
  std::function<std::optional<FieldApplier>(const nlohmann::json& value, CompileContext& context)> compile;
  std::function<void(const Object& from, Object& to, const CloneMap& map)> copy;
  std::vector<ValueRule> rules;  // checked on every authored value before it is decoded
  // A file that names the type must give the field: the type has nothing to do without it.
  bool required = false;
  // For the catalogue of types (TypeCatalogue.h): the field's type as a file author reads it, and
  // its value on an instance as the file would write it (none where no file could).
  std::function<std::string()> typeName;
  std::function<std::optional<nlohmann::json>(const Object& instance)> read;
};

struct MethodInfo {
  std::any function;      // std::function<void(Object&, Args...)>
  std::string signature;  // readable, for mismatch messages
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<Component*(GameObject&)> addComponent;             // component types
  std::function<std::shared_ptr<ScriptableObject>()> createAsset;  // data-asset types
  std::function<bool(const Object&)> isInstance;
  std::vector<std::string> bases;  // registered base types, so "@X:Base" finds a derived component
  std::map<std::string, FieldInfo, std::less<>> fields;
  std::map<std::string, MethodInfo, std::less<>> methods;
};

template <class T>
class TypeBuilder;

// The registered type describes its own fields: `static void Describe(TypeBuilder<T>& t)`.
template <class T>
concept DescribesItself = requires(TypeBuilder<T>& t) { T::Describe(t); };

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  template <class T>
  TypeInfo& Add(const std::string& name);

  const TypeInfo* Find(std::string_view name) const;
  // Every registered type, by name.
  std::vector<const TypeInfo*> All() const;
  const TypeInfo* Find(std::type_index type) const;
  // The registered type of an instance, by its exact type.
  const TypeInfo* TypeOf(const Object& instance) const;

 private:
  TypeInfo& Insert(TypeInfo info);
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> _byName;
  std::map<std::type_index, TypeInfo*> _byType;
};

#include "platform/assets/TypeBuilder.h"
#include "platform/assets/FieldCodec.h"

template <class T>
TypeInfo& TypeRegistry::Add(const std::string& name) {
  if (const TypeInfo* existing = Find(std::type_index(typeid(T)))) return const_cast<TypeInfo&>(*existing);
  TypeInfo info;
  info.name = name;
  info.type = std::type_index(typeid(T));
  info.isInstance = [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; };
  if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T>) {
    info.addComponent = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
  }
  if constexpr (std::is_base_of_v<ScriptableObject, T> && !std::is_abstract_v<T>) {
    info.createAsset = [] { return std::make_shared<T>(); };
  }
  TypeInfo& stored = Insert(std::move(info));
  TypeBuilder<T> builder(stored);
  if constexpr (DescribesItself<T>) {
    T::Describe(builder);
  } else {
    // Anything else named Describe would be skipped, and the type would load with no fields.
    static_assert(!requires { &T::Describe; },
                  "Describe must be `static void Describe(TypeBuilder<T>& t)` of the registered type itself; "
                  "a base type's Describe is not used for a derived type: declare one that starts with "
                  "t.Inherit<Base>()");
  }
  return stored;
}
