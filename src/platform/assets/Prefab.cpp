/*
 * Tells what a node will look like once instantiated, without building it, by merging in the
 * nested prefab's root recursively.
 */
#include "platform/assets/Prefab.h"

std::string PrefabNode::EffectiveName() const {
  if (name) return *name;
  return nested ? nested->root.EffectiveName() : std::string("GameObject");
}

std::vector<const PrefabNode*> PrefabNode::EffectiveChildren() const {
  std::vector<const PrefabNode*> out;
  // The nested prefab's children come first, matching the order in which Builder::Build creates
  // them.
  if (nested) out = nested->root.EffectiveChildren();
  for (const PrefabNode& c : children) out.push_back(&c);
  return out;
}

std::vector<const TypeInfo*> PrefabNode::EffectiveComponents() const {
  std::vector<const TypeInfo*> out;
  if (nested) out = nested->root.EffectiveComponents();
  for (const ComponentSpec& c : components) out.push_back(c.type);
  return out;
}
