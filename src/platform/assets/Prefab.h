#pragma once
// A compiled prefab or scene: the object tree with every component's fields already checked, so
// instantiating it cannot fail on the data.
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/TypeRegistry.h"

class Prefab;

struct ComponentSpec {
  const TypeInfo* type = nullptr;
  std::vector<FieldApplier> fields;
};

// Field values set on a component inside a nested prefab instance.
struct OverrideSpec {
  std::vector<std::string> target;  // path below the nested root; empty for the root
  const TypeInfo* type = nullptr;
  std::vector<FieldApplier> fields;
};

struct PrefabNode {
  std::optional<std::string> name;
  std::optional<std::string> tag;
  std::optional<int> layer;
  std::optional<bool> active;
  std::optional<glm::vec3> position;
  std::optional<glm::vec3> eulerAngles;
  std::optional<glm::vec3> scale;
  std::vector<ComponentSpec> components;
  std::vector<PrefabNode> children;
  std::shared_ptr<const Prefab> nested;  // this node is an instance of another prefab
  std::vector<OverrideSpec> overrides;

  std::string EffectiveName() const;
  // Children as instantiated: the nested prefab's first, then the ones added here.
  std::vector<const PrefabNode*> EffectiveChildren() const;
  std::vector<const TypeInfo*> EffectiveComponents() const;
};

class Prefab final : public Asset {
 public:
  static constexpr const char* kAssetKind = "json";
  PrefabNode root;
};
