/*
 * Holds a surface's values and reads and writes its float properties by name or by number. A
 * number is an index into one name list shared by all materials, and the overloads that take it
 * turn it back into the name before they search this material's map.
 */
#include "platform/render/Material.h"

#include <vector>

#include "platform/assets/TypeRegistry.h"
#include "platform/render/Texture.h"

template <>
struct FieldCodec<Material::Floats> {
  // One value that is not a number rejects the whole object, so a half-filled map is never
  // applied.
  static std::optional<Applier<Material::Floats>> Compile(const nlohmann::json& v, CompileContext& c) {
    if (!v.is_object()) {
      c.Error("expected {\"<property>\": number, ...} but got " + FieldCodecs::Describe(v));
      return std::nullopt;
    }
    Material::Floats floats;
    for (const auto& [name, value] : v.items()) {
      CompileContext at = c.At(name);
      const auto number = FieldCodecs::Number(value, at);
      if (!number) return std::nullopt;
      floats.values[name] = *number;
    }
    return FieldCodecs::Assign(std::move(floats));
  }
  static void Copy(const Material::Floats& f, Material::Floats& t, const CloneMap& m) { FieldCodecs::CopyValue(f, t, m); }
};

namespace {
// Names are only appended, never removed or reordered, which keeps each number handed out valid
// for the rest of the run.
std::vector<std::string>& PropertyNames() {
  static std::vector<std::string> names;
  return names;
}
}  // namespace

// The float map is copied, but the texture pointer is shared with the source material.
std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(_color);
  copy->_mainTexture = _mainTexture;
  copy->_floats = _floats;
  copy->SetPath(path() + " (Instance)");
  return copy;
}

// The map's transparent comparison lets find take the string_view directly, so a std::string is
// built only for a new property.
void Material::SetFloat(std::string_view name, float value) {
  const auto it = _floats.values.find(name);
  if (it != _floats.values.end()) {
    it->second = value;
  } else {
    _floats.values.emplace(std::string(name), value);
  }
}

float Material::GetFloat(std::string_view name) const {
  const auto it = _floats.values.find(name);
  return it == _floats.values.end() ? 0.0f : it->second;
}

bool Material::HasProperty(std::string_view name) const { return _floats.values.find(name) != _floats.values.end(); }

// The first name asked for gets 0, the next new one 1, and a repeat gets its old number. Asking
// registers the name but gives no material the property.
int Material::PropertyToID(std::string_view name) {
  std::vector<std::string>& names = PropertyNames();
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  names.emplace_back(name);
  return static_cast<int>(names.size() - 1);
}

void Material::SetFloat(int id, float value) {
  const std::vector<std::string>& names = PropertyNames();
  if (id >= 0 && static_cast<size_t>(id) < names.size()) SetFloat(std::string_view(names[static_cast<size_t>(id)]), value);
}

float Material::GetFloat(int id) const {
  const std::vector<std::string>& names = PropertyNames();
  if (id < 0 || static_cast<size_t>(id) >= names.size()) return 0.0f;
  return GetFloat(std::string_view(names[static_cast<size_t>(id)]));
}

void Material::Describe(TypeBuilder<Material>& t) {
  t.Field("_color", &Material::_color).Field("_mainTexture", &Material::_mainTexture).Field("_floats", &Material::_floats);
}
