/*
 * Builds a scene under its name and lists its roots as raw pointers; the scene keeps ownership.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

Scene::Scene(std::string name) : _name(std::move(name)) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  roots.reserve(_roots.size());
  for (const auto& r : _roots) roots.push_back(r.get());
  return roots;
}
