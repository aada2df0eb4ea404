/*
 * Owns the root objects through unique_ptr, so an object removed from _roots dies unless its
 * pointer is moved out first, as Transform does when it changes a parent.
 */
#pragma once
// A loaded scene: its root objects, in order.
#include <memory>
#include <string>
#include <vector>

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return _name; }
  size_t rootCount() const { return _roots.size(); }
  // No range check: index must be below rootCount().
  GameObject* root(size_t index) const { return _roots[index].get(); }
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class GameObject;
  friend class Runtime;
  friend class Transform;
  std::string _name;
  std::vector<std::unique_ptr<GameObject>> _roots;
};
