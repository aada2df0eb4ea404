/*
 * Holds the shared, non-template half of the field codecs: reading numbers and references from
 * JSON, finding components on live objects, and formatting values and type names as text. The
 * readers report a problem to the given context and return nothing, so a caller only has to pass
 * the failure on.
 */
#include <cmath>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/FieldCodec.h"

namespace FieldCodecs {

std::string Describe(const nlohmann::json& value) {
  // A list or object from a file can be any size: name its shape, never write it out.
  if (value.is_array()) return "a list of " + std::to_string(value.size()) + (value.size() == 1 ? " value" : " values");
  if (value.is_object()) return "an object of " + std::to_string(value.size()) + (value.size() == 1 ? " key" : " keys");
  std::string text = value.dump();
  // Keeps messages to 60 bytes: a 100-byte dump becomes its first 57 bytes and three dots.
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

std::optional<float> Number(const nlohmann::json& value, CompileContext& context) {
  if (!value.is_number()) {
    context.Error("expected a number but got " + Describe(value));
    return std::nullopt;
  }
  return value.get<float>();
}

std::optional<std::vector<float>> Numbers(const nlohmann::json& value, size_t count, CompileContext& context) {
  if (!value.is_array() || value.size() != count) {
    context.Error("expected a list of " + std::to_string(count) + " numbers but got " + Describe(value));
    return std::nullopt;
  }
  std::vector<float> out;
  for (size_t i = 0; i < count; ++i) {
    // The element's own context makes the error point at the entry and not at the list. Reading
    // ends at the first bad entry.
    CompileContext at = context.At(i);
    const auto n = Number(value[i], at);
    if (!n) return std::nullopt;
    out.push_back(*n);
  }
  return out;
}

std::optional<ObjectPath> Reference(const nlohmann::json& value, CompileContext& context) {
  // A value that is not a string takes the same way as a malformed path, so both get the message
  // that shows the expected form.
  const auto path = value.is_string() ? ObjectPath::Parse(value.get<std::string>()) : std::nullopt;
  if (!path) {
    context.Error("expected a reference \"@path\" or \"@path:Type\" but got " + Describe(value));
    return std::nullopt;
  }
  // An empty function marks a context without scene objects, so this test has to come before the
  // call below.
  if (!context.checkReference) {
    context.Error("scene objects cannot be referenced from a data asset");
    return std::nullopt;
  }
  if (const auto problem = context.checkReference(*path)) {
    context.Error(*problem);
    return std::nullopt;
  }
  return path;
}

Component* FindComponent(GameObject& object, const ObjectPath& path, const std::function<bool(const Object&)>& matches) {
  const TypeInfo* named = path.typeName.empty() ? nullptr : TypeRegistry::Instance().Find(path.typeName);
  for (const auto& c : object.components()) {
    // Skips components that are marked destroyed but still listed. Among the rest, the first match
    // in component order wins.
    if (c->IsDestroyed()) continue;
    if (named ? named->isInstance(*c) && matches(*c) : matches(*c)) return c.get();
  }
  return nullptr;
}

std::string ShortName(const std::type_info& type) {
  const std::string full = DemangledName(type);
  if (full.find("basic_string<char") != std::string::npos) return "text";
  // Strips each namespace in the name, including those in template arguments: "a::Box<b::Item>"
  // becomes "Box<Item>". Static, so the pattern is compiled only once.
  static const std::regex kQualifier("[A-Za-z_][A-Za-z_0-9]*::");
  return std::regex_replace(full, kQualifier, "");
}

nlohmann::json Rounded(float value) {
  if (!std::isfinite(value)) return value;
  // Rounds to six decimals in double: the float 0.13 is 0.12999999523, times 1e6 rounds to 130000,
  // and dividing gives 0.13.
  const double rounded = std::round(static_cast<double>(value) * 1e6) / 1e6;
  // A tiny negative value rounds to -0.0, which equals 0.0; returning the literal drops the sign.
  return rounded == 0.0 ? 0.0 : rounded;
}

}  // namespace FieldCodecs
