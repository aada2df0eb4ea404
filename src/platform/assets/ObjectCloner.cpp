// Instantiate for live objects: copies the hierarchy and the registered fields of its components.
#include "platform/assets/Instantiate.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace {

// Queued by CloneTree and used by CloneWith once the whole hierarchy has been copied.
struct ComponentPair {
  const Component* original;
  Component* copy;
  const TypeInfo* type;
};

// Copies objects, placement and empty components depth first, recording each original and its copy
// in the map. Field values are left to CloneWith.
GameObject* CloneTree(const GameObject& original, Transform* parent, CloneMap& map, std::vector<ComponentPair>& pairs,
                      bool isRoot) {
  GameObject* copy = GameObject::Create(original.name(), parent);
  if (isRoot) {
    // An inactive root keeps the copies from waking while they are incomplete, so the children
    // below can take their own active state at once.
    copy->SetActive(false);
  } else {
    copy->SetActive(original.activeSelf());
  }
  copy->SetTag(original.tag());
  copy->SetLayer(original.layer());
  const Transform& from = original.transform();
  Transform& to = copy->transform();
  to.SetLocalPosition(from.localPosition());
  to.SetLocalRotation(from.localRotation());
  to.SetLocalScale(from.localScale());
  map.Add(&original, copy);
  // Transforms are mapped as well, so a field that refers to one inside the hierarchy is
  // redirected to its copy.
  map.Add(&from, &to);
  for (const auto& c : original.components()) {
    // The new object already has its own transform, filled in above; adding another from the
    // component list would duplicate it.
    if (c.get() == &from || c->IsDestroyed()) continue;
    const TypeInfo* type = TypeRegistry::Instance().TypeOf(*c);
    if (!type || !type->addComponent) {
      Debug::LogError("Cannot copy a component of '" + original.name() + "': its type is not registered");
      continue;
    }
    Component* added = type->addComponent(*copy);
    map.Add(c.get(), added);
    pairs.push_back({c.get(), added, type});
  }
  for (size_t i = 0; i < original.childCount(); ++i) {
    CloneTree(*original.child(i), &to, map, pairs, false);
  }
  return copy;
}

GameObject* CloneWith(const GameObject& original, Transform* parent, const std::function<void(Transform&)>& place) {
  CloneMap map;
  std::vector<ComponentPair> pairs;
  GameObject* root = CloneTree(original, parent, map, pairs, true);
  place(root->transform());
  // Fields wait until the map is complete: one on the root may refer to the last child, and Remap
  // would return the original for an object not yet added.
  for (const ComponentPair& p : pairs) {
    for (const auto& [name, field] : p.type->fields) field.copy(*p.original, *p.copy, map);
  }
  root->SetActive(original.activeSelf());
  return root;
}

}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  return CloneWith(original, parent, [&](Transform& t) {
    if (!worldPositionStays) return;
    // Without this the copied local values apply under the new parent. An original at local x = 1
    // below a parent at x = 10, cloned without a parent, would land at 1; here it stays at 11.
    t.SetPositionAndRotation(original.transform().position(), original.transform().rotation());
  });
}

GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  return CloneWith(original, parent, [&](Transform& t) { t.SetPositionAndRotation(position, rotation); });
}
