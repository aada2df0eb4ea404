/*
 * Prints the type registry as Markdown, one section per type in the registry's name order. Section
 * writes the heading, bases, field table and methods. For the default column it builds a Specimen,
 * a temporary instance whose values each field's `read` function turns into JSON. The specimen
 * must outlive the table loop, since `read` works on the live instance.
 */
#include "platform/assets/TypeCatalogue.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/assets/Asset.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"

namespace {

// A new instance of a type, to read its starting values off: a component on an inactive object
// (so none of its own code runs), or a data asset. Empty for a type nothing can make.
class Specimen {
 public:
  explicit Specimen(const TypeInfo& type) {
    if (type.addComponent) {
      _holder = GameObject::Create("Specimen");
      // Comes before addComponent, so that the component is never added to an active object.
      _holder->SetActive(false);
      _instance = type.addComponent(*_holder);
    } else if (type.createAsset) {
      _asset = type.createAsset();
      _instance = _asset.get();
    }
  }
  ~Specimen() {
    // Only the holder object needs this; a data asset is released by its shared pointer.
    if (_holder) Destroy(_holder);
  }
  // A copy would pass the same holder to Destroy a second time.
  Specimen(const Specimen&) = delete;
  Specimen& operator=(const Specimen&) = delete;

  const Object* instance() const { return _instance; }

 private:
  GameObject* _holder = nullptr;
  std::shared_ptr<ScriptableObject> _asset;
  const Object* _instance = nullptr;
};

// Markdown table cells hold no bar.
std::string Cell(std::string text) {
  // The search resumes past the inserted pair: in "a|b" the bar at 1 becomes two characters, and
  // looking again from 3 avoids escaping the same bar forever.
  for (size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 2)) text.replace(at, 1, "\\|");
  return text;
}

std::string Kind(const TypeInfo& type) {
  if (type.addComponent) return "component";
  if (type.createAsset) return "data asset";
  return "base type";
}

std::string Section(const TypeInfo& type) {
  std::string out = "## " + type.name + "\n\nA " + Kind(type);
  // The first base gets " based on " and later ones a comma, so bases X and Y read " based on X,
  // Y"; with no bases nothing is added.
  for (size_t i = 0; i < type.bases.size(); ++i) out += (i ? ", " : " based on ") + type.bases[i];
  out += type.fields.empty() ? ", with no fields.\n" : ".\n";
  if (!type.fields.empty()) {
    const Specimen specimen(type);
    out += "\n| Field | Type | Default | Required |\n|---|---|---|---|\n";
    for (const auto& [name, field] : type.fields) {
      // Empty when the type has no instance or the field's value cannot be written as JSON; the
      // default cell is then left blank.
      const std::optional<nlohmann::json> value =
          specimen.instance() ? field.read(*specimen.instance()) : std::optional<nlohmann::json>();
      out += "| `" + name + "` | " + Cell(field.typeName()) + " | " + (value ? "`" + Cell(value->dump()) + "`" : "") +
             " | " + (field.required ? "yes" : "") + " |\n";
    }
  }
  if (!type.methods.empty()) {
    out += "\nMethods a wired event may call:";
    for (const auto& [name, method] : type.methods) out += " `" + name + "`";
    out += ".\n";
  }
  return out;
}

}  // namespace

namespace TypeCatalogue {

std::string Markdown() {
  std::string out =
      "# Component and data-asset types\n\n"
      "Every type a prefab, scene or data asset may name, with its fields: their types, the values a\n"
      "new instance starts with (what a file that leaves the field out gets) and whether a file must\n"
      "give it. Made by `nozzle-dash --list-types > docs/components.md`; the `components_doc` test\n"
      "fails when this file is not what the game prints.\n";
  for (const TypeInfo* type : TypeRegistry::Instance().All()) out += "\n" + Section(*type);
  return out;
}

}  // namespace TypeCatalogue
