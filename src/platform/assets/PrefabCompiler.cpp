/*
 * Compiles parsed JSON into prefabs and data assets, collecting problems in a LoadErrors. A prefab
 * takes two passes: the first builds the object tree with its component types, the second compiles
 * fields and overrides against that finished tree, so a reference may name an object that stands
 * later in the file. The second pass walks the JSON and the nodes side by side by index and relies
 * on the first having succeeded. A data asset has no tree, so its fields are compiled directly and
 * applied to one new object.
 */
#include "platform/assets/PrefabCompiler.h"

#include <nlohmann/json.hpp>
#include <set>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/Resources.h"
#include "platform/core/LayerMask.h"

using nlohmann::json;

namespace {

constexpr int kMaxDepth = 64;  // far beyond any authored tree; keeps hostile files off the stack
const std::set<std::string, std::less<>> kNodeKeys{"name",     "tag",      "layer",  "active",   "transform",
                                                   "components", "children", "prefab", "overrides"};

// Takes the context by value because Numbers needs a modifiable one and the callers hold theirs as
// const.
std::optional<glm::vec3> ReadVector(const json& v, CompileContext c) {
  const auto n = FieldCodecs::Numbers(v, 3, c);
  if (!n) return std::nullopt;
  return glm::vec3((*n)[0], (*n)[1], (*n)[2]);
}

void ReadTransform(const json& t, PrefabNode& node, const CompileContext& c) {
  if (!t.is_object()) return c.Error("expected {\"position\", \"rotation\", \"scale\"} but got " + FieldCodecs::Describe(t));
  for (const auto& [key, value] : t.items()) {
    const CompileContext at = c.At(key);
    if (key == "position") {
      node.position = ReadVector(value, at);
    } else if (key == "rotation") {
      node.eulerAngles = ReadVector(value, at);
    } else if (key == "scale" && value.is_number()) {
      // A single number scales all axes alike: 2 becomes (2, 2, 2).
      node.scale = glm::vec3(value.get<float>());
    } else if (key == "scale") {
      node.scale = ReadVector(value, at);
    } else {
      at.Error("unknown transform key '" + key + "'");
    }
  }
}

// Accepts an index from 0 to kLayerCount - 1 or a layer name. Names resolve at compile time, so
// the layer names must be set before a prefab that uses them is compiled.
void ReadLayer(const json& v, PrefabNode& node, const CompileContext& c) {
  if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() < LayerMask::kLayerCount) {
    node.layer = v.get<int>();
  } else if (v.is_string() && LayerMask::NameToLayer(v.get<std::string>()) >= 0) {
    node.layer = LayerMask::NameToLayer(v.get<std::string>());
  } else {
    c.Error("unknown layer " + FieldCodecs::Describe(v));
  }
}

void ReadText(const json& v, std::optional<std::string>& out, const CompileContext& c) {
  if (v.is_string()) {
    out = v.get<std::string>();
  } else {
    c.Error("expected a text but got " + FieldCodecs::Describe(v));
  }
}

void ReadComponentTypes(const json& list, PrefabNode& node, const CompileContext& c);

// Pass one: the object tree (names, placement, nested prefabs), so references can be checked.
void BuildStructure(const json& j, PrefabNode& node, const CompileContext& c, int depth) {
  // The root has depth 0, so depth 64 is still accepted and 65 is refused before going deeper. The
  // second pass needs no check of its own, as it only runs on a tree that passed here.
  if (depth > kMaxDepth) return c.Error("objects are nested deeper than " + std::to_string(kMaxDepth) + " levels");
  if (!j.is_object()) return c.Error("expected an object but got " + FieldCodecs::Describe(j));
  for (const auto& [key, value] : j.items()) {
    const CompileContext at = c.At(key);
    // Unknown keys are errors, so a misspelt key does not silently leave a default in place.
    // "overrides" is known but has no branch below, because it is compiled in the second pass.
    if (!kNodeKeys.contains(key)) {
      at.Error("unknown key '" + key + "'");
    } else if (key == "name") {
      ReadText(value, node.name, at);
    } else if (key == "tag") {
      ReadText(value, node.tag, at);
    } else if (key == "layer") {
      ReadLayer(value, node, at);
    } else if (key == "active") {
      if (value.is_boolean()) node.active = value.get<bool>();
      else at.Error("expected true or false but got " + FieldCodecs::Describe(value));
    } else if (key == "transform") {
      ReadTransform(value, node, at);
    } else if (key == "components") {
      ReadComponentTypes(value, node, at);
    } else if (key == "prefab") {
      if (!value.is_string()) {
        at.Error("expected a prefab path but got " + FieldCodecs::Describe(value));
        continue;
      }
      const std::string path = value.get<std::string>();
      node.nested = Resources::Load<Prefab>(path);
      // An empty reason means that no file was found; otherwise the nested prefab's own error is
      // carried into this one.
      const std::string why = node.nested ? "" : Resources::LastError(path);
      if (!node.nested) at.Error("prefab '" + path + "' " + (why.empty() ? "is missing" : "is broken: " + why));
    } else if (key == "children") {
      if (!value.is_array()) {
        at.Error("expected a list of objects but got " + FieldCodecs::Describe(value));
        continue;
      }
      // Sized before descending, so each child sits at its JSON index and the references handed to
      // the recursion stay valid.
      node.children.resize(value.size());
      for (size_t i = 0; i < value.size(); ++i) BuildStructure(value[i], node.children[i], at.At(i), depth + 1);
    }
  }
  if (j.contains("overrides") && !j.contains("prefab")) c.At("overrides").Error("overrides need a \"prefab\"");
}

// Follows the names down from a node, or returns null at the first one missing. It uses the
// effective children, so a path can lead into a nested prefab; among siblings with equal names the
// first is taken. An empty path gives the start node.
const PrefabNode* FindNode(const PrefabNode& from, const std::vector<std::string>& segments) {
  const PrefabNode* node = &from;
  for (const std::string& name : segments) {
    const PrefabNode* next = nullptr;
    for (const PrefabNode* child : node->EffectiveChildren()) {
      if (child->EffectiveName() == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
  }
  return node;
}

bool HasComponent(const PrefabNode& node, const std::string& typeName) {
  for (const TypeInfo* t : node.EffectiveComponents()) {
    // A registered base type counts as well, so a reference may name the base of the component
    // that the object has.
    if (t->name == typeName || std::find(t->bases.begin(), t->bases.end(), typeName) != t->bases.end()) return true;
  }
  return false;
}

// Returns the problem, or nothing when the reference is good. The type is looked up before the
// object's components, so a misspelt type gets a different message from a type the object merely
// lacks.
std::optional<std::string> CheckReference(const PrefabNode& root, const ObjectPath& path) {
  const PrefabNode* node = FindNode(root, path.segments);
  if (!node) return "no object " + path.ToString() + " in this file";
  if (path.typeName.empty()) return std::nullopt;
  if (!TypeRegistry::Instance().Find(path.typeName)) return "unknown component type '" + path.typeName + "'";
  if (!HasComponent(*node, path.typeName)) return path.ToString() + ": that object has no " + path.typeName;
  return std::nullopt;
}

bool MeetsRules(const FieldInfo& field, const json& value, const CompileContext& at) {
  bool meets = true;
  // Runs every rule even after one fails, so the file's author sees all broken rules of a field at
  // once.
  for (const ValueRule& rule : field.rules) {
    if (const auto problem = rule(value)) {
      at.Error(*problem);
      meets = false;
    }
  }
  return meets;
}

// Compiles each key that the type knows and reports the others. A field that fails gives no
// applier, so the result may be incomplete and is usable only while the error list is empty.
std::vector<FieldApplier> CompileFields(const json& fields, const TypeInfo& type, const CompileContext& c,
                                        bool skipTypeKey) {
  std::vector<FieldApplier> appliers;
  for (const auto& [key, value] : fields.items()) {
    // Components and data assets name their type in this key. Overrides pass false, since their
    // type is in the override's key, and "type" is then treated as a field name.
    if (skipTypeKey && key == "type") continue;
    CompileContext at = c.At(key);
    const auto field = type.fields.find(key);
    if (field == type.fields.end()) {
      at.Error(type.name + " has no field '" + key + "'");
      continue;
    }
    // Rules see the raw JSON before it is decoded, and a field that breaks one is not compiled.
    if (!MeetsRules(field->second, value, at)) continue;
    if (auto applier = field->second.compile(value, at)) appliers.push_back(std::move(*applier));
  }
  return appliers;
}

// A whole declaration (a component, a data asset; not an override) gives every required field.
void CheckRequired(const json& fields, const TypeInfo& type, const CompileContext& c) {
  for (const auto& [name, field] : type.fields) {
    // Only the key's presence counts, so a field that is present but wrong is not reported a
    // second time as missing. The error sits at the declaration, as the absent field has no
    // position.
    if (field.required && !fields.contains(name)) c.Error(type.name + " needs '" + name + "'; it has nothing to work with without it");
  }
}

// Pass one: which component types each object has, so references to them can be checked.
void ReadComponentTypes(const json& list, PrefabNode& node, const CompileContext& c) {
  if (!list.is_array()) return c.Error("expected a list of components but got " + FieldCodecs::Describe(list));
  for (size_t i = 0; i < list.size(); ++i) {
    const CompileContext at = c.At(i);
    const json& spec = list[i];
    if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string()) {
      at.Error("expected {\"type\": \"<component>\", ...} but got " + FieldCodecs::Describe(spec));
      continue;
    }
    const std::string typeName = spec["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    // Types without addComponent, such as data assets, are registered too but cannot be put on an
    // object.
    if (!type || !type->addComponent) {
      at.At("type").Error(type ? "'" + typeName + "' is not a component type" : "unknown component type '" + typeName + "'");
      continue;
    }
    // Only good entries are added. A skipped one would shift the indices that the second pass
    // relies on, but it has also reported an error, which prevents that pass.
    node.components.push_back({type, {}});
  }
}

// Pass two; pass one succeeded, so every entry has its spec at the same index.
void CompileComponents(const json& list, PrefabNode& node, const CompileContext& c) {
  for (size_t i = 0; i < list.size(); ++i) {
    ComponentSpec& spec = node.components[i];
    spec.fields = CompileFields(list[i], *spec.type, c.At(i), true);
    CheckRequired(list[i], *spec.type, c.At(i));
  }
}

void CompileOverrides(const json& overrides, PrefabNode& node, const CompileContext& c) {
  if (!overrides.is_object()) return c.Error("expected {\"Type\": {fields}} but got " + FieldCodecs::Describe(overrides));
  for (const auto& [key, fields] : overrides.items()) {
    const CompileContext at = c.At(key);
    // A key without a colon is only a type name and means the nested root: "Health" becomes
    // "@:Health". A key with a path keeps it: "Arm/Hand:Health" becomes "@Arm/Hand:Health".
    const auto path = ObjectPath::Parse("@" + (key.find(':') == std::string::npos ? ":" + key : key));
    const TypeInfo* type = path ? TypeRegistry::Instance().Find(path->typeName) : nullptr;
    const PrefabNode* target = path ? FindNode(node, path->segments) : nullptr;
    // The order of the tests protects the dereferences: type and target are known to be set when
    // HasComponent runs.
    if (!type || !target || !HasComponent(*target, type->name) || !fields.is_object()) {
      at.Error("override '" + key + "' names no component of the nested prefab");
      continue;
    }
    // Required fields are not checked here, because an override changes only some values of a
    // component that the nested prefab already declares.
    node.overrides.push_back({path->segments, type, CompileFields(fields, *type, at, false)});
  }
}

// Pass two: component fields and overrides, with references checked against the whole tree.
void CompileNodeFields(const json& j, PrefabNode& node, const CompileContext& c) {
  if (!j.is_object()) return;
  if (j.contains("components")) CompileComponents(j["components"], node, c.At("components"));
  if (j.contains("overrides") && node.nested) CompileOverrides(j["overrides"], node, c.At("overrides"));
  if (!j.contains("children") || !j["children"].is_array()) return;
  const json& children = j["children"];
  // The first pass sized the children from this same list, so equal indices mean the same object.
  for (size_t i = 0; i < children.size() && i < node.children.size(); ++i) {
    CompileNodeFields(children[i], node.children[i], c.At("children").At(i));
  }
}

}  // namespace

std::shared_ptr<Prefab> CompilePrefab(const json& document, const std::string& file, LoadErrors& errors) {
  auto prefab = std::make_shared<Prefab>();
  CompileContext c;
  c.file = file;
  c.errors = &errors;
  BuildStructure(document, prefab->root, c, 0);
  // Stops before the second pass, which would otherwise index component specs that were never
  // added. The caller has to pass an empty error list, since earlier errors also end the compile
  // here.
  if (!errors.empty()) return nullptr;
  const PrefabNode& root = prefab->root;
  // Set only now, when the tree is complete. The lambda refers to the root inside the prefab,
  // which stays in place because the second pass adds only fields and overrides. Paths are always
  // checked from this file's root, even for fields deep in the tree.
  c.checkReference = [&root](const ObjectPath& path) { return CheckReference(root, path); };
  CompileNodeFields(document, prefab->root, c);
  if (!errors.empty()) return nullptr;
  return prefab;
}

std::shared_ptr<Asset> CompileDataAsset(const json& document, const std::string& file, LoadErrors& errors) {
  CompileContext c;
  c.file = file;
  c.errors = &errors;
  // A document that is not an object contains no key, so it ends up here as null and is reported
  // as an unknown type.
  const json& typeValue = document.contains("type") ? document.at("type") : json();
  const std::string typeName = typeValue.is_string() ? typeValue.get<std::string>() : "";
  const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
  if (!type || !type->createAsset) {
    c.At("type").Error(type ? "'" + typeName + "' is not a data-asset type" : "unknown data-asset type " + FieldCodecs::Describe(typeValue));
    return nullptr;
  }
  // checkReference was left empty, which makes the codecs refuse scene references in a data asset.
  // The object is created only after all fields have compiled.
  const std::vector<FieldApplier> fields = CompileFields(document, *type, c, true);
  CheckRequired(document, *type, c);
  if (!errors.empty()) return nullptr;
  std::shared_ptr<ScriptableObject> asset = type->createAsset();
  ApplyContext apply;
  apply.file = file;
  // There is no scene to search, so every lookup finds nothing.
  apply.resolve = [](const ObjectPath&) -> GameObject* { return nullptr; };
  for (const FieldApplier& f : fields) f(*asset, apply);
  // Must follow the appliers, because it compares fields that are already set. Any problem it adds
  // makes the line below discard the asset.
  asset->CheckFields(file, errors);
  return errors.empty() ? asset : nullptr;
}
