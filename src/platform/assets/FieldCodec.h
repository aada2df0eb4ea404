/*
 * Turns JSON values into typed C++ field values in two stages. Compile checks a value once,
 * reports problems to the CompileContext and returns an applier, or nothing on failure; the
 * applier then sets the field on an instance and looks up scene objects through its ApplyContext.
 * Copy transfers a field between live objects, with a CloneMap redirecting references into the
 * clone, while Name and Encode describe a type and write its value back as JSON. Codecs for lists
 * and optionals delegate to the codec of their element type.
 */
#pragma once
// Decoders from JSON values to field values, one per field type, and their clone copies.
// Compile checks the value once when the asset loads; the returned applier sets it on each instance.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/EnumNames.h"
#include "platform/assets/FieldContext.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/assets/WiredEvent.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"

// Runs once per instance, so it must own whatever it needs from the file: the JSON value and the
// CompileContext may be gone by then.
template <class M>
using Applier = std::function<void(M&, const ApplyContext&)>;

namespace FieldCodecs {

template <class M>
std::optional<Applier<M>> Assign(M value) {
  // The applier keeps its own value and copies it on each call, so one compiled field can serve
  // many instances.
  return Applier<M>([v = std::move(value)](M& m, const ApplyContext&) { m = v; });
}
template <class M>
void CopyValue(const M& from, M& to, const CloneMap&) {
  to = from;
}
std::string Describe(const nlohmann::json& value);
std::optional<float> Number(const nlohmann::json& value, CompileContext& context);
std::optional<std::vector<float>> Numbers(const nlohmann::json& value, size_t count, CompileContext& context);
// Checks a "@path" reference and parses it; errors are reported to the context.
std::optional<ObjectPath> Reference(const nlohmann::json& value, CompileContext& context);
// The component on `object` that a path's type name (or, without one, `matches`) selects.
Component* FindComponent(GameObject& object, const ObjectPath& path, const std::function<bool(const Object&)>& matches);

// For the catalogue: a C++ type's name without its namespaces, the name a type is registered
// under (else that), and a float as a file would write it (0.13, not 0.12999999523).
std::string ShortName(const std::type_info& type);
template <class T>
std::string RegisteredName() {
  const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(typeid(T)));
  return info ? info->name : ShortName(typeid(T));
}
nlohmann::json Rounded(float value);

}  // namespace FieldCodecs

// Declared without a body, so a field type without a specialisation fails to build as soon as its
// Compile is used. TypeName and Encode at the end of the header test for the members instead and
// fall back.
template <class M>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static std::optional<Applier<bool>> Compile(const nlohmann::json& v, CompileContext& c) {
    if (!v.is_boolean()) {
      c.Error("expected true or false but got " + FieldCodecs::Describe(v));
      return std::nullopt;
    }
    return FieldCodecs::Assign(v.get<bool>());
  }
  static void Copy(const bool& f, bool& t, const CloneMap& m) { FieldCodecs::CopyValue(f, t, m); }
  static std::string Name() { return "bool"; }
  static nlohmann::json Encode(bool v) { return v; }
};

template <class N>
  requires(std::is_integral_v<N> && !std::is_same_v<N, bool>)
struct FieldCodec<N> {
  static std::optional<Applier<N>> Compile(const nlohmann::json& v, CompileContext& c) {
    // The JSON library stores non-negative whole numbers as unsigned, so those are compared as
    // uint64_t and negative ones as int64_t; a huge value then cannot wrap into range. For
    // uint8_t, 255 passes, 256 exceeds the maximum and -1 is below the minimum. A number written
    // as 3.0 is a float and is refused.
    if (!v.is_number_integer() ||
        (v.is_number_unsigned() ? v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<N>::max())
                                : (v.get<int64_t>() < static_cast<int64_t>(std::numeric_limits<N>::min()) ||
                                   v.get<int64_t>() > static_cast<int64_t>(std::numeric_limits<N>::max())))) {
      c.Error("expected a whole number in range but got " + FieldCodecs::Describe(v));
      return std::nullopt;
    }
    // The range check above guarantees that this conversion loses nothing.
    return FieldCodecs::Assign(v.get<N>());
  }
  static void Copy(const N& f, N& t, const CloneMap& m) { FieldCodecs::CopyValue(f, t, m); }
  static std::string Name() { return std::is_signed_v<N> ? "int" : "int >= 0"; }
  static nlohmann::json Encode(N v) { return v; }
};

template <class N>
  requires std::is_floating_point_v<N>
struct FieldCodec<N> {
  static std::optional<Applier<N>> Compile(const nlohmann::json& v, CompileContext& c) {
    const auto n = FieldCodecs::Number(v, c);
    if (!n) return std::nullopt;
    // Number only checks the type and reports the error. The value is read again as N, so a double
    // field keeps the precision that a float would lose.
    return FieldCodecs::Assign(v.get<N>());
  }
  static void Copy(const N& f, N& t, const CloneMap& m) { FieldCodecs::CopyValue(f, t, m); }
  static std::string Name() { return "float"; }
  static nlohmann::json Encode(N v) { return FieldCodecs::Rounded(static_cast<float>(v)); }
};

template <>
struct FieldCodec<std::string> {
  static std::optional<Applier<std::string>> Compile(const nlohmann::json& v, CompileContext& c) {
    if (!v.is_string()) {
      c.Error("expected a text but got " + FieldCodecs::Describe(v));
      return std::nullopt;
    }
    return FieldCodecs::Assign(v.get<std::string>());
  }
  static void Copy(const std::string& f, std::string& t, const CloneMap& m) { FieldCodecs::CopyValue(f, t, m); }
  static std::string Name() { return "text"; }
  static nlohmann::json Encode(const std::string& v) { return v; }
};

template <glm::length_t L>
struct FieldCodec<glm::vec<L, float, glm::defaultp>> {
  using V = glm::vec<L, float, glm::defaultp>;
  static std::optional<Applier<V>> Compile(const nlohmann::json& v, CompileContext& c) {
    // Numbers accepts exactly L entries, so the loop below can index its result without a further
    // check.
    const auto n = FieldCodecs::Numbers(v, L, c);
    if (!n) return std::nullopt;
    V out;
    for (glm::length_t i = 0; i < L; ++i) out[i] = (*n)[static_cast<size_t>(i)];
    return FieldCodecs::Assign(out);
  }
  static void Copy(const V& f, V& t, const CloneMap& m) { FieldCodecs::CopyValue(f, t, m); }
  static std::string Name() { return "vec" + std::to_string(L); }
  static nlohmann::json Encode(const V& v) {
    nlohmann::json out = nlohmann::json::array();
    for (glm::length_t i = 0; i < L; ++i) out.push_back(FieldCodecs::Rounded(v[i]));
    return out;
  }
};

// Rotations are written as Euler degrees.
template <>
struct FieldCodec<glm::quat> {
  static std::optional<Applier<glm::quat>> Compile(const nlohmann::json& v, CompileContext& c) {
    const auto n = FieldCodecs::Numbers(v, 3, c);
    if (!n) return std::nullopt;
    // The conversion happens at compile time, so instances copy a finished quaternion and do no
    // trigonometry.
    return FieldCodecs::Assign(EulerAngles::ToQuaternion({(*n)[0], (*n)[1], (*n)[2]}));
  }
  static void Copy(const glm::quat& f, glm::quat& t, const CloneMap& m) { FieldCodecs::CopyValue(f, t, m); }
  static std::string Name() { return "rotation (Euler degrees)"; }
  // Goes through the vec3 codec, so the angles come out as a rounded list of three, the same shape
  // Compile reads.
  static nlohmann::json Encode(const glm::quat& v) { return FieldCodec<glm::vec3>::Encode(EulerAngles::FromQuaternion(v)); }
};

template <NamedEnum E>
struct FieldCodec<E> {
  // Accepts a member's name, matched exactly, or its number. Only members listed in kNames are
  // compared, so a number that belongs to none of them is refused.
  static std::optional<Applier<E>> Compile(const nlohmann::json& v, CompileContext& c) {
    std::string names;
    for (const auto& [value, name] : EnumNames<E>::kNames) {
      if (v.is_string() && v.get<std::string>() == name) return FieldCodecs::Assign(value);
      if (v.is_number_integer() && v.get<int64_t>() == static_cast<int64_t>(value)) return FieldCodecs::Assign(value);
      // The list of names grows as members fail to match, so it is complete exactly when the error
      // below needs it.
      if (!names.empty()) names += ", ";
      names += name;
    }
    c.Error("expected one of " + names + " but got " + FieldCodecs::Describe(v));
    return std::nullopt;
  }
  static void Copy(const E& f, E& t, const CloneMap& m) { FieldCodecs::CopyValue(f, t, m); }
  static std::string Name() {
    std::string names;
    // Joins the names in table order: members named Normal and Large give "Normal | Large".
    for (const auto& [value, name] : EnumNames<E>::kNames) names += (names.empty() ? "" : " | ") + std::string(name);
    return names;
  }
  static nlohmann::json Encode(E v) {
    for (const auto& [value, name] : EnumNames<E>::kNames) {
      if (value == v) return name;
    }
    // A member that kNames does not list has no name to write, so its number is written instead.
    return static_cast<int64_t>(v);
  }
};

template <class M>
struct FieldCodec<std::vector<M>> {
  static std::optional<Applier<std::vector<M>>> Compile(const nlohmann::json& v, CompileContext& c) {
    if (!v.is_array()) {
      c.Error("expected a list but got " + FieldCodecs::Describe(v));
      return std::nullopt;
    }
    std::vector<Applier<M>> items;
    bool ok = true;
    // Goes on after a bad item, so one load reports the problems of the whole list. Each item gets
    // a context with its own index, which puts the index in the error's JSON path.
    for (size_t i = 0; i < v.size(); ++i) {
      CompileContext at = c.At(i);
      auto item = FieldCodec<M>::Compile(v[i], at);
      ok = ok && item.has_value();
      if (item) items.push_back(std::move(*item));
    }
    if (!ok) return std::nullopt;
    return Applier<std::vector<M>>([items = std::move(items)](std::vector<M>& m, const ApplyContext& a) {
      // The file's list replaces what the constructor put there and is not appended to it: three
      // items over five defaults leave three. Each element starts as M{} and is then set in place
      // by its own applier.
      m.assign(items.size(), M{});
      for (size_t i = 0; i < items.size(); ++i) items[i](m[i], a);
    });
  }
  static void Copy(const std::vector<M>& f, std::vector<M>& t, const CloneMap& map) {
    t.assign(f.size(), M{});
    // Elements are copied through their codec and not by vector assignment, so that references
    // inside them are remapped to the clone.
    for (size_t i = 0; i < f.size(); ++i) FieldCodec<M>::Copy(f[i], t[i], map);
  }
  static std::string Name() { return "list of " + FieldCodecs::TypeName<M>(); }
  static std::optional<nlohmann::json> Encode(const std::vector<M>& v) {
    nlohmann::json out = nlohmann::json::array();
    for (const M& item : v) {
      std::optional<nlohmann::json> encoded = FieldCodecs::Encode(item);
      // One item that cannot be written makes the whole list unwritable; a shortened list would
      // misstate the field.
      if (!encoded) return std::nullopt;
      out.push_back(std::move(*encoded));
    }
    return out;
  }
};

// A field that older files leave out: it stays empty, so its owner can fall back on a value it
// derives from the fields it has.
template <class M>
struct FieldCodec<std::optional<M>> {
  static std::optional<Applier<std::optional<M>>> Compile(const nlohmann::json& v, CompileContext& c) {
    auto value = FieldCodec<M>::Compile(v, c);
    if (!value) return std::nullopt;
    return Applier<std::optional<M>>([apply = std::move(*value)](std::optional<M>& m, const ApplyContext& a) {
      // The inner applier needs an existing M to write to, so emplace creates a fresh one first
      // and discards any earlier value.
      apply(m.emplace(), a);
    });
  }
  static void Copy(const std::optional<M>& f, std::optional<M>& t, const CloneMap& map) {
    if (!f) {
      // The target may already hold a value from its constructor, so an empty original has to
      // clear it.
      t.reset();
      return;
    }
    FieldCodec<M>::Copy(*f, t.emplace(), map);
  }
  static std::string Name() { return FieldCodecs::TypeName<M>() + ", may be left out"; }
  static std::optional<nlohmann::json> Encode(const std::optional<M>& v) {
    return v ? FieldCodecs::Encode(*v) : nlohmann::json();
  }
};

// A reference is checked when the file compiles but looked up when it is applied, because each
// instance has its own objects.
template <class T>
struct FieldCodec<Ref<T>> {
  static std::optional<Applier<Ref<T>>> Compile(const nlohmann::json& v, CompileContext& c) {
    // Null is a valid value meaning "no object", and it needs no lookup when applied.
    if (v.is_null()) return FieldCodecs::Assign(Ref<T>());
    auto path = FieldCodecs::Reference(v, c);
    if (!path) return std::nullopt;
    if (std::is_same_v<T, GameObject> && !path->typeName.empty()) {
      c.Error("a GameObject reference names no component type: " + path->ToString());
      return std::nullopt;
    }
    // Copies the path and the JSON position, since both are needed after the compile context is
    // gone.
    return Applier<Ref<T>>([path = *path, at = c.jsonPath](Ref<T>& m, const ApplyContext& a) {
      GameObject* go = a.resolve(path);
      // Leaves the field as it was and reports the position in the file.
      if (!go) return a.Error(at, "reference " + path.ToString() + " not found");
      if constexpr (std::is_same_v<T, GameObject>) {
        m = go;
      } else if constexpr (std::is_same_v<T, Transform>) {
        m = &go->transform();
      } else {
        // With a type name in the path, the component must match that type and also be a T;
        // without one, the first live T on the object is taken.
        T* found = dynamic_cast<T*>(FieldCodecs::FindComponent(
            *go, path, [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; }));
        // The compile check proves only that the object exists and has the type the path names.
        // Whether a component fits T is decided here, so "@A" can compile and still fail when A
        // has no T. The field is then set to null.
        if (!found) a.Error(at, "reference " + path.ToString() + " is not a " + DemangledName(typeid(T)));
        m = found;
      }
    });
  }
  // A target inside the cloned hierarchy becomes its copy, while one outside it stays the same
  // object.
  static void Copy(const Ref<T>& f, Ref<T>& t, const CloneMap& map) { t = map.Remap(f.get()); }
  static std::string Name() {
    if constexpr (std::is_same_v<T, GameObject>) return "@object";
    else if constexpr (std::is_same_v<T, Transform>) return "@object (its Transform)";
    else return "@" + FieldCodecs::RegisteredName<T>();
  }
  // An instance's references point into its own scene: only "none" is a file's value.
  static std::optional<nlohmann::json> Encode(const Ref<T>& v) {
    return v ? std::nullopt : std::optional<nlohmann::json>(nlohmann::json());
  }
};

template <class A>
  requires std::is_base_of_v<Asset, A>
struct FieldCodec<std::shared_ptr<A>> {
  static std::optional<Applier<std::shared_ptr<A>>> Compile(const nlohmann::json& v, CompileContext& c) {
    if (v.is_null()) return FieldCodecs::Assign(std::shared_ptr<A>());
    // The order matters: a const json may only be indexed with a key that exists, so contains
    // comes before v["asset"]. The size test refuses additional keys.
    if (!v.is_object() || !v.contains("asset") || !v["asset"].is_string() || v.size() != 1) {
      c.Error("expected {\"asset\": \"<path>\"} or null but got " + FieldCodecs::Describe(v));
      return std::nullopt;
    }
    const std::string path = v["asset"].get<std::string>();
    // Loading happens while the owner compiles, so a missing or broken asset fails the file that
    // names it, and instances receive a pointer that is already loaded.
    std::shared_ptr<A> asset = Resources::Load<A>(path);
    if (!asset) {
      c.Error("asset '" + path + "' is missing, broken or not a " + DemangledName(typeid(A)));
      return std::nullopt;
    }
    return FieldCodecs::Assign(std::move(asset));
  }
  static void Copy(const std::shared_ptr<A>& f, std::shared_ptr<A>& t, const CloneMap& m) {
    // Copies the pointer and not the asset, so a clone shares the asset with its original.
    FieldCodecs::CopyValue(f, t, m);
  }
  static std::string Name() { return "asset " + FieldCodecs::RegisteredName<A>(); }
  static nlohmann::json Encode(const std::shared_ptr<A>& v) {
    return v ? nlohmann::json{{"asset", v->path()}} : nlohmann::json();
  }
};

template <class... Args>
struct FieldCodec<WiredEvent<Args...>> {
  using E = WiredEvent<Args...>;
  using Call = std::function<void(Object&, Args...)>;
  // One checked listener, not yet bound to an object: the path is resolved per instance, while the
  // type, method and call are already fixed. The type is a pointer to the registry's entry, which
  // must remain valid as long as the applier does.
  struct Wire {
    ObjectPath path;
    const TypeInfo* type;
    std::string method;
    Call call;
  };

  static std::optional<Applier<E>> Compile(const nlohmann::json& v, CompileContext& c) {
    if (!v.is_array()) {
      c.Error("expected a list of {\"target\", \"method\"} listeners but got " + FieldCodecs::Describe(v));
      return std::nullopt;
    }
    std::vector<Wire> wires;
    for (size_t i = 0; i < v.size(); ++i) {
      CompileContext at = c.At(i);
      auto wire = CompileWire(v[i], at);
      // Stops at the first bad listener, unlike the list codec, which collects the errors of every
      // item.
      if (!wire) return std::nullopt;
      wires.push_back(std::move(*wire));
    }
    return Applier<E>([wires = std::move(wires), at = c.jsonPath](E& m, const ApplyContext& a) {
      // Applying replaces the listeners instead of adding to them, so applying the same field
      // twice does not call a method twice.
      m.wired().clear();
      for (const Wire& w : wires) {
        GameObject* go = a.resolve(w.path);
        // Uses the type's own isInstance test, because only the registry entry and no C++ type is
        // known here.
        Component* target = go ? FieldCodecs::FindComponent(*go, w.path, w.type->isInstance) : nullptr;
        if (!target) {
          a.Error(at, "listener target " + w.path.ToString() + " not found");
          // A listener without a target is reported and left out; the others are still wired in
          // file order.
          continue;
        }
        m.wired().push_back({target, w.method, w.call});
      }
    });
  }

  // Checks one listener in steps that build on each other: its shape, the target reference, the
  // component type, the method name and last the argument types.
  static std::optional<Wire> CompileWire(const nlohmann::json& v, CompileContext& c) {
    if (!v.is_object() || !v.contains("target") || !v.contains("method") || !v["method"].is_string()) {
      c.Error("expected {\"target\": \"@path:Type\", \"method\": \"Name\"} but got " + FieldCodecs::Describe(v));
      return std::nullopt;
    }
    CompileContext targetAt = c.At("target");
    auto path = FieldCodecs::Reference(v["target"], targetAt);
    if (!path) return std::nullopt;
    const TypeInfo* type = TypeRegistry::Instance().Find(path->typeName);
    if (!type) {
      targetAt.Error("a listener target names its component type: \"@path:Type\"");
      return std::nullopt;
    }
    const std::string method = v["method"].get<std::string>();
    const auto m = type->methods.find(method);
    if (m == type->methods.end()) {
      c.At("method").Error(type->name + " has no data-callable method '" + method + "'");
      return std::nullopt;
    }
    // The pointer form of any_cast gives null on a mismatch instead of throwing. The match is
    // exact and converts nothing: an event that passes an int cannot call a method registered with
    // a float.
    const Call* call = std::any_cast<Call>(&m->second.function);
    if (!call) {
      c.At("method").Error(type->name + "." + method + " takes " + m->second.signature + " but the event passes " +
                           DemangledName(typeid(void(Args...))));
      return std::nullopt;
    }
    return Wire{*path, type, method, *call};
  }

  static void Copy(const E& f, E& t, const CloneMap& map) {
    t.wired().clear();
    // The call takes its object as an argument, so it can be shared unchanged while the target
    // moves to the clone's component.
    for (const auto& w : f.wired()) t.wired().push_back({map.Remap(w.target.get()), w.method, w.call});
  }
  static std::string Name() {
    // The fold adds a comma before every argument but the first: int and float give "listeners
    // (int, float)", and no arguments give "listeners ()".
    std::string arguments;
    ((arguments += (arguments.empty() ? "" : ", ") + FieldCodecs::ShortName(typeid(Args))), ...);
    return "listeners (" + arguments + ")";
  }
  static std::optional<nlohmann::json> Encode(const E& v) {
    // Listeners point to live objects, which have no file form here, so only an empty list can be
    // written.
    return v.wired().empty() ? std::optional<nlohmann::json>(nlohmann::json::array()) : std::nullopt;
  }
};

namespace FieldCodecs {

template <class M>
std::string TypeName() {
  // The requires test is also false for a type that has no codec at all, so such a type gets its
  // short C++ name instead of a build error.
  if constexpr (requires { FieldCodec<M>::Name(); }) {
    return FieldCodec<M>::Name();
  } else {
    return ShortName(typeid(M));
  }
}

// None for a type whose codec cannot write one back.
template <class M>
std::optional<nlohmann::json> Encode(const M& value) {
  if constexpr (requires { FieldCodec<M>::Encode(value); }) {
    return FieldCodec<M>::Encode(value);
  } else {
    return std::nullopt;
  }
}

}  // namespace FieldCodecs
