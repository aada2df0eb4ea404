#pragma once
// Describes a registered type's serialised fields and data-callable methods.
#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include <string>

template <class M>
struct FieldCodec;  // FieldCodec.h, included by TypeRegistry.h
namespace FieldCodecs {
template <class M>
std::string TypeName();
template <class M>
std::optional<nlohmann::json> Encode(const M& value);
}  // namespace FieldCodecs

std::string DemangledName(const std::type_info& type);

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : _info(info) {}

  template <class M>
  TypeBuilder& Field(const std::string& name, M T::*member) {
    FieldInfo field;
    field.compile = [member](const nlohmann::json& value, CompileContext& context) -> std::optional<FieldApplier> {
      auto apply = FieldCodec<M>::Compile(value, context);
      if (!apply) return std::nullopt;
      return [member, apply = std::move(*apply)](Object& target, const ApplyContext& ctx) {
        apply(static_cast<T&>(target).*member, ctx);
      };
    };
    field.copy = [member](const Object& from, Object& to, const CloneMap& map) {
      FieldCodec<M>::Copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, map);
    };
    field.typeName = [] { return FieldCodecs::TypeName<M>(); };
    field.read = [member](const Object& instance) {
      return FieldCodecs::Encode(static_cast<const T&>(instance).*member);
    };
    _info.fields[name] = std::move(field);
    _lastField = name;
    return *this;
  }

  // A rule the field just described must meet in every file (ValueRule.h):
  //   t.Field("_radius", &NavMeshAgent::_radius).Rule(ValueRules::Positive());
  TypeBuilder& Rule(ValueRule rule) {
    _info.fields.at(_lastField).rules.push_back(std::move(rule));
    return *this;
  }

  // Every file that names the type must give the field just described: the type can do nothing
  // without it (a missing reference is a load error then, not a silent skip):
  //   t.Field("_rigidbody", &Obstacle::_rigidbody).Required();
  TypeBuilder& Required() {
    _info.fields.at(_lastField).required = true;
    return *this;
  }

  template <class R, class... Args>
  TypeBuilder& Method(const std::string& name, R (T::*method)(Args...)) {
    // Drops the result and takes decayed arguments by value, so bool Hit(const int&, float) is
    // stored as std::function<void(Object&, int, float)> with the signature "void (int, float)".
    std::function<void(Object&, std::decay_t<Args>...)> call = [method](Object& target, std::decay_t<Args>... args) {
      (static_cast<T&>(target).*method)(args...);
    };
    _info.methods[name] = MethodInfo{std::move(call), DemangledName(typeid(void(std::decay_t<Args>...)))};
    return *this;
  }

  // Takes over the fields and methods a registered base type described.
  template <class Base>
  TypeBuilder& Inherit() {
    static_assert(std::is_base_of_v<Base, T>);
    const TypeInfo* base = TypeRegistry::Instance().Find(std::type_index(typeid(Base)));
    // An unregistered base adds nothing, so register bases before the types that inherit them.
    if (!base) return *this;
    _info.bases.push_back(base->name);
    _info.bases.insert(_info.bases.end(), base->bases.begin(), base->bases.end());
    // insert keeps an existing entry while Field overwrites, so the type's own field wins whether
    // Inherit is called before or after it.
    for (const auto& [name, field] : base->fields) _info.fields.insert({name, field});
    for (const auto& [name, method] : base->methods) _info.methods.insert({name, method});
    return *this;
  }

 private:
  TypeInfo& _info;
  std::string _lastField;
};
